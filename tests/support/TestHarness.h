// Starts the engine as the program does, with overrides (asset root, a fresh per-user folder, a
// throwaway working folder in place of the build tree for what the game writes beside itself, such
// as replays; window options), and drives it frame by frame on the manual clock: step(), key
// injection, seeding, a fixed Date.now(), trace capture, recorded alerts and fatal errors, picture
// read-back, state inspection.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/HeadlessDriver.h"
#include "core/FlxState.h"
#include "core/Trace.h"

class FlxCamera;
class FlxSubState;

class TestHarness {
public:
    struct Options {
        std::string assetRoot;              // empty: the build folder's generated assets
        std::vector<std::string> args;      // command-line window options, e.g. "--window-width=1600"
        // Engine tests: the first state of a game object fitted to the window. Program tests leave it
        // empty and set boot (which configures the application as the program's entry does).
        FlxState::Factory initialState;
        std::function<void(Application&, const std::vector<std::string>& args)> boot;
        bool loopbackAudio = false;
        int updateFramerate = 60;           // engine tests only
    };

    explicit TestHarness(Options options);
    ~TestHarness();
    TestHarness(const TestHarness&) = delete;
    TestHarness& operator=(const TestHarness&) = delete;

    // Runs one frame with the clock advanced by exactly elapsedS; false once the application ended.
    bool step(double elapsedS = 1.0 / 60.0);
    bool steps(int count, double elapsedS = 1.0 / 60.0);

    // Key events (web key codes) timestamped now; they reach the polled states and stage listeners next step.
    void keyDown(int keyCode);
    void keyUp(int keyCode);
    void keyRepeat(int keyCode);
    // The keys go down together in one frame and come up in the next (both frames stepped).
    void press(std::initializer_list<int> keyCodes, double elapsedS = 1.0 / 60.0);
    // The same with the moment the key moved, in ms on the manual clock (see nowMs): a press inside
    // the next step's interval (nowMs(), nowMs() + elapsed] is queued now and dispatched at that step,
    // as a real press is pumped while the frame waits.
    void keyDown(int keyCode, double timestampMs);
    void keyUp(int keyCode, double timestampMs);
    // The harness's clock (MonotonicClock, manual): ms, advanced by exactly each step's elapsed time.
    double nowMs() const;

    void seed(int n);            // FlxG::random
    void skewAudio(double ms);   // shifts the music and every playing sound by ms (resync and drift tests)
    void setNow(double msSinceEpoch);  // Date.now()

    // Traces since the harness started (or the last clearTraces).
    std::vector<TraceLine> traces() const { return TraceSink::lines(); }
    bool traced(const std::string& fragment) const { return TraceSink::contains(fragment); }
    void clearTraces() { TraceSink::clear(); }

    // Alerts and the fatal "Error" box, recorded in order.
    const std::vector<Window::Alert>& alerts() const;
    bool ended() const { return !app_->running(); }
    int exitCode() const { return app_->exitCode(); }

    // The game picture.
    HeadlessDriver::Picture picture() { return HeadlessDriver::readPicture(*app_); }
    // One camera's own picture from the last frame (straight alpha: transparent where nothing drew);
    // a lone camera covering the whole picture draws straight into it, and this reads the game picture.
    HeadlessDriver::Picture cameraPicture(const FlxCamera& camera) { return HeadlessDriver::readCamera(camera); }
    bool capture(const std::string& path) { return HeadlessDriver::capture(*app_, path); }
    int drawCalls() const { return app_->lastFrameDrawCalls(); }

    // Inspection.
    Application& app() { return *app_; }
    Window& window() { return *app_->window(); }
    std::shared_ptr<FlxState> state() const;
    std::vector<std::shared_ptr<FlxSubState>> overlays() const;  // open overlays, outermost first
    const std::string& userFolder() const { return userFolder_; }

    template <class T>
    std::shared_ptr<T> stateAs() const {
        return std::dynamic_pointer_cast<T>(state());
    }

private:
    std::unique_ptr<Application> app_;
    std::string userFolder_;
};
