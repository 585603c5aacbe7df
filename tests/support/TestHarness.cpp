// Harness start-up with test overrides, stepping and injection.
#include "support/TestHarness.h"

#include <cstdlib>
#include <filesystem>

#include "assets/Assets.h"
#include "core/FlxG.h"
#include "core/FlxSubState.h"
#include "core/MonotonicClock.h"
#include "input/InputSystem.h"
#include "math/FlxRandom.h"
#include "sound/FlxSoundFrontEnd.h"
#include "support/TestPaths.h"
#include "sys/AppStorage.h"
#include "sys/Date.h"

namespace {
const std::vector<Window::Alert> noAlerts;

// The game writes beside itself (assets/replays/...), and ctest starts the suites in the build tree:
// the first harness moves the process into a throwaway folder for good (removed at exit), so every
// harness of the test sees the same files. A test that chose its own working folder keeps it.
void leaveTheBuildTree() {
    static std::string throwaway;
    std::error_code failed;
    if (!throwaway.empty() || !std::filesystem::equivalent(std::filesystem::current_path(), TestPaths::assetRoot(), failed))
        return;
    throwaway = TestPaths::freshTempDir("work");
    std::filesystem::current_path(throwaway);
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::current_path(TestPaths::assetRoot(), ignored);
        std::filesystem::remove_all(throwaway, ignored);
    });
}
}  // namespace

TestHarness::TestHarness(Options options) : userFolder_(TestPaths::freshTempDir("user")) {
    leaveTheBuildTree();
    // Tests always run headless, even when started outside ctest's environment.
    setenv("QVT_HEADLESS", "1", 1);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    // ctest runs many test processes at once: a few render threads each keep the machine responsive.
    setenv("LP_NUM_THREADS", "2", 0);
    TraceSink::setCapturing(true);
    TraceSink::clear();
    HeadlessDriver::useManualClock();
    AppStorage::setOverride(userFolder_);
    Assets::setRootPath(options.assetRoot.empty() ? TestPaths::assetRoot() : options.assetRoot);
    // No test talks to a chat client on the machine; presence tests start their own against a fake one.
    options.args.insert(options.args.begin(), "--presence-client-id=");
    app_ = std::make_unique<Application>();
    app_->loopbackAudio = options.loopbackAudio;
    app_->guard([&] {
        if (options.boot) {
            options.boot(*app_, options.args);
        } else {
            HeadlessDriver::bootEngineGame(*app_, options.args, options.initialState, options.updateFramerate);
        }
    });
}

TestHarness::~TestHarness() {
    app_.reset();
    Date::setNowOverride(std::nullopt);
    TraceSink::setCapturing(false);
}

bool TestHarness::step(double elapsedS) { return HeadlessDriver::step(*app_, elapsedS); }

bool TestHarness::steps(int count, double elapsedS) {
    for (int i = 0; i < count; ++i)
        if (!step(elapsedS)) return false;
    return true;
}

void TestHarness::keyDown(int keyCode) { InputSystem::injectKey(keyCode, true, MonotonicClock::nowMs()); }
void TestHarness::keyUp(int keyCode) { InputSystem::injectKey(keyCode, false, MonotonicClock::nowMs()); }
void TestHarness::keyRepeat(int keyCode) { InputSystem::injectKey(keyCode, true, MonotonicClock::nowMs(), true); }
void TestHarness::keyDown(int keyCode, double timestampMs) { InputSystem::injectKey(keyCode, true, timestampMs); }
void TestHarness::keyUp(int keyCode, double timestampMs) { InputSystem::injectKey(keyCode, false, timestampMs); }

void TestHarness::press(std::initializer_list<int> keyCodes, double elapsedS) {
    for (int key : keyCodes) keyDown(key);
    step(elapsedS);
    for (int key : keyCodes) keyUp(key);
    step(elapsedS);
}

double TestHarness::nowMs() const { return MonotonicClock::nowMs(); }

void TestHarness::seed(int n) { FlxG::random.setInitialSeed(n); }
void TestHarness::skewAudio(double ms) { FlxG::sound.skewAudio(ms); }
void TestHarness::setNow(double msSinceEpoch) { Date::setNowOverride(msSinceEpoch); }

const std::vector<Window::Alert>& TestHarness::alerts() const {
    return app_->window() ? app_->window()->alerts() : noAlerts;
}

std::shared_ptr<FlxState> TestHarness::state() const { return FlxG::state; }

std::vector<std::shared_ptr<FlxSubState>> TestHarness::overlays() const {
    std::vector<std::shared_ptr<FlxSubState>> open;
    for (auto sub = FlxG::state ? FlxG::state->subState() : nullptr; sub; sub = sub->subState()) open.push_back(sub);
    return open;
}
