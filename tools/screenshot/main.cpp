// qvt-screenshot: runs the game headless from the folder holding the generated assets and writes
// the last of N frames as PNG (see app/ScreenshotSession.h for the options); SongRun.h adds starting
// a song directly and a JSON report of the run.
#include <cstdio>
#include <cstdlib>

#include "SongRun.h"
#include "app/Application.h"
#include "app/SanitizerOptions.h"
#include "app/ScreenshotSession.h"
#include "shell/ApplicationMain.h"

int main(int argc, char** argv) {
    setenv("QVT_HEADLESS", "1", 1);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    ScreenshotSession::Options options;
    SongRun songRun;
    std::string error;
    std::vector<std::string> args = Application::arguments(argc, argv);
    if (!songRun.parse(args, error) || !ScreenshotSession::parse(args, options, error)) {
        std::fprintf(stderr, "qvt-screenshot: %s\nusage: qvt-screenshot --frames N --out FILE.png "
                             "[--press FRAME:KEY ...] [--elapsed MS] [--seed N] [--song KEY [--difficulty 0|1|2] "
                             "[--botplay] | --replay FILE] [--report FILE.json]\n", error.c_str());
        return 2;
    }
    if (songRun.startsSong()) SongRun::useFreshUserFolder();
    if (songRun.wanted()) options.beforeFrame = [&](Application& app, int frame) { songRun.beforeFrame(app, frame); };
    const int code = ScreenshotSession::run(options, ApplicationMain::run);
    if (!songRun.writeReport(error)) {
        std::fprintf(stderr, "qvt-screenshot: %s\n", error.c_str());
        return code == 0 ? 1 : code;
    }
    return code;
}

// Sanitized builds: a leak is an error here too.
extern "C" const char* __asan_default_options() { return QVT_SANITIZER_OPTIONS; }
