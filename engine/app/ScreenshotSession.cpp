// Argument parsing and the frame-by-frame screenshot run.
#include "app/ScreenshotSession.h"

#include <cstdlib>

#include "app/Application.h"
#include "app/HeadlessDriver.h"
#include "core/FlxG.h"
#include "core/MonotonicClock.h"
#include "core/Trace.h"
#include "input/FlxKey.h"
#include "input/InputSystem.h"
#include "math/FlxRandom.h"
#include "sys/Date.h"

namespace {
// Turns command-line options into a scripted run of the program. parse fills Options; run then
// installs a loop override and calls the program's entry, whose exec() hands the application back
// to that override. There each frame gets its key events and its date before HeadlessDriver steps
// it, and the last picture is captured. The overrides are process-wide statics, so run resets them
// once the entry returns.
bool parseInt(const std::string& text, int& out) {
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    // Empty text also stops at the terminator, so it needs its own test; "12x" stops at the x and
    // is refused with out untouched.
    if (text.empty() || *end != '\0') return false;
    out = static_cast<int>(v);
    return true;
}

void injectAt(const ScreenshotSession::Options& options, int frame) {
    for (const auto& press : options.presses) {
        if (press.frame == frame) InputSystem::injectKey(press.keyCode, true, MonotonicClock::nowMs());
        // A press at frame 30 goes down before frame 30 and up before frame 31, so one whole frame
        // sees the key held. A press on the last frame is not released.
        if (press.frame + 1 == frame) InputSystem::injectKey(press.keyCode, false, MonotonicClock::nowMs());
    }
}
}  // namespace

bool ScreenshotSession::parse(const std::vector<std::string>& args, Options& options, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        // Every option takes a value, so this comes before the name is looked at: an unknown flag
        // in last place is reported as missing its value.
        if (i + 1 >= args.size()) {
            error = "missing value after " + flag;
            return false;
        }
        const std::string& value = args[++i];
        if (flag == "--frames") {
            if (!parseInt(value, options.frames) || options.frames < 1) return error = "--frames needs a count of at least 1", false;
        } else if (flag == "--out") {
            options.out = value;
        } else if (flag == "--elapsed") {
            char* end = nullptr;
            options.elapsedMs = std::strtod(value.c_str(), &end);
            // Written as a negation so that NaN is refused too; an empty value parses as 0 and
            // fails here as well.
            if (*end != '\0' || !(options.elapsedMs > 0)) return error = "--elapsed needs a positive number of ms", false;
        } else if (flag == "--seed") {
            if (!parseInt(value, options.seed)) return error = "--seed needs a whole number", false;
        } else if (flag == "--press") {
            const auto colon = value.find(':');
            Press press;
            if (colon == std::string::npos || !parseInt(value.substr(0, colon), press.frame) || press.frame < 1)
                return error = "--press needs FRAME:KEY, got " + value, false;
            press.keyCode = FlxKey::fromString(value.substr(colon + 1));
            if (press.keyCode < 0) return error = "unknown key name in --press " + value, false;
            options.presses.push_back(press);
        } else {
            error = "unknown option " + flag;
            return false;
        }
    }
    // Checked after the loop because options may come in any order.
    if (options.out.empty()) return error = "--out FILE.png is required", false;
    return true;
}

int ScreenshotSession::run(const Options& options, const std::function<int(int argc, char** argv)>& entry) {
    HeadlessDriver::useManualClock();
    FlxG::random.setInitialSeed(options.seed);
    const double clockStartMs = MonotonicClock::nowMs();
    Date::setNowOverride(startDateMs);
    bool captured = false;
    Application::loopOverride = [&](Application& app) {
        for (int frame = 1; frame <= options.frames; ++frame) {
            if (options.beforeFrame) options.beforeFrame(app, frame);
            injectAt(options, frame);
            // The step has not advanced the clock yet, so elapsedMs is added to give the date the
            // frame will run at: with 20 ms frames, frame 1 sees the start date plus 20 ms.
            Date::setNowOverride(startDateMs + MonotonicClock::nowMs() - clockStartMs + options.elapsedMs);
            if (!HeadlessDriver::step(app, options.elapsedMs / 1000.0)) break;
        }
        // An application that ended, even during the last frame, passes on its exit code and
        // writes no picture.
        if (!app.running()) return app.exitCode();
        captured = HeadlessDriver::capture(app, options.out);
        return captured ? 0 : 1;
    };
    std::string program = "qvt-screenshot";
    char* argv[] = {program.data(), nullptr};
    // Set before the entry runs, since an Application copies this default when it is constructed.
    Application::loopbackAudioByDefault = true;
    const int code = entry(1, argv);
    Application::loopbackAudioByDefault = false;
    // The override refers to locals of this call and must not outlive it.
    Application::loopOverride = nullptr;
    Date::setNowOverride(std::nullopt);
    // An early exit with code 0 would look like success, so it is turned into 1.
    if (!captured && code == 0) {
        trace("qvt-screenshot: the program ended before the last frame; nothing written");
        return 1;
    }
    return code;
}
