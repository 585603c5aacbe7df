// Program entry: application meta, window attributes, asset libraries, then the event loop.
#pragma once

struct ApplicationMain {
    static int run(int argc, char** argv);
};
