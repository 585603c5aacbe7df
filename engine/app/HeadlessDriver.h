// Drives an Application frame by frame on the manual monotonic clock (test harness, screenshot
// tool, benchmarks): a step waits for running loaders (Thread::createLoader), advances the clock by
// exactly the elapsed time, renders that much loopback audio when the device is in loopback mode,
// then runs one frame.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/FlxState.h"

class Application;
class FlxCamera;
class Texture;

struct HeadlessDriver {
    struct Picture {
        int width = 0, height = 0;
        std::vector<std::uint8_t> rgba;  // straight alpha, top row first
        std::uint32_t argb(int x, int y) const;  // 0 outside
    };

    // Switches the monotonic clock to manual mode (idempotent).
    static void useManualClock();
    // One frame after advancing the clock by elapsedS; false once the application has ended.
    static bool step(Application& app, double elapsedS);
    // The last drawn game picture.
    static Picture readPicture(Application& app);
    // One camera's last picture (before compositing), for layout checks; for a lone camera that drew
    // straight into the game picture, the game picture.
    static Picture readCamera(const FlxCamera& camera);
    static Picture readTexture(Texture& texture);
    // Writes the last game picture as PNG; false (and a trace) when there is none or writing fails.
    static bool capture(Application& app, const std::string& path);

    // Engine-only start-up: a window from the command-line options (1280×720 by default), then a game
    // object fitted to it (zoom = min(w/1280, h/720), size ceil(window/zoom)) with the initial state.
    static void bootEngineGame(Application& app, const std::vector<std::string>& args, FlxState::Factory initialState,
                               int updateFramerate = 60);
};
