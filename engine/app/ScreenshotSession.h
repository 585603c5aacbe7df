// The headless screenshot run: start the program through its own entry, step N frames of a fixed
// elapsed time with key presses at chosen frames, write the last frame as PNG.
// Command line: --frames N --out FILE.png [--press FRAME:KEY ...] [--elapsed MS] [--seed N]
// The same command gives the same picture every run: the clock is manual, loaders finish before
// each frame, sound is rendered per frame (loopback), the random generator is seeded and Date.now()
// follows the manual clock from a fixed moment.
#pragma once

#include <functional>
#include <string>
#include <vector>

class Application;

struct ScreenshotSession {
    struct Press {
        int frame = 1;    // 1-based frame at which the key goes down (it is released one frame later)
        int keyCode = 0;  // web key code
    };
    struct Options {
        int frames = 1;
        std::string out;
        double elapsedMs = 1000.0 / 60.0;
        std::vector<Press> presses;
        // FlxG::random. Not a small number: the generator's first draws from a small seed are tiny, so
        // every run's first pause would open the one-in-a-thousand full-screen pause.
        int seed = 987654321;
        // Called before each frame (1-based) with the application: tool options hook in here.
        std::function<void(Application& app, int frame)> beforeFrame;
    };
    static constexpr double startDateMs = 1767225600000;  // Date.now() at the first frame (2026-01-01)

    // Parses the arguments (without argv[0]); false with a message on bad input.
    static bool parse(const std::vector<std::string>& args, Options& options, std::string& error);
    // Runs `entry` (the program's main) with the frame loop replaced; returns 0 when the PNG was written,
    // the program's code when it ended early with an error, or 1 when the capture failed.
    static int run(const Options& options, const std::function<int(int argc, char** argv)>& entry);
};
