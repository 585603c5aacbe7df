// The background video functions: start a video behind the stage, pause, resume and restart it,
// and move and scale the sprite that shows it.
#pragma once

class HostTable;

struct VideoFunctions {
    static void define(HostTable& table);
};
