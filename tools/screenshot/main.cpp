// qvt-screenshot: runs the game headless from the folder holding the generated assets and writes
// the last of N frames as PNG (see app/ScreenshotSession.h for the options).
#include <cstdio>
#include <cstdlib>

#include "ApplicationMain.h"
#include "app/Application.h"
#include "app/ScreenshotSession.h"

int main(int argc, char** argv) {
    setenv("QVT_HEADLESS", "1", 1);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    ScreenshotSession::Options options;
    std::string error;
    if (!ScreenshotSession::parse(Application::arguments(argc, argv), options, error)) {
        std::fprintf(stderr, "qvt-screenshot: %s\nusage: qvt-screenshot --frames N --out FILE.png "
                             "[--press FRAME:KEY ...] [--elapsed MS] [--seed N]\n", error.c_str());
        return 2;
    }
    return ScreenshotSession::run(options, ApplicationMain::run);
}

// Sanitized builds keep the GL driver loaded until exit (see Window), so a leak is an error here too.
extern "C" const char* __asan_default_options() { return "detect_leaks=1"; }
