// Window options and the fit of the game into the window, the fatal handler, the preloader.
#include <gtest/gtest.h>

#include <stdexcept>

#include "assets/Assets.h"
#include "core/FlxG.h"
#include "core/FlxGame.h"
#include "flash/Lib.h"
#include "flash/Stage.h"
#include "input/FlxMouse.h"
#include "input/InputSystem.h"
#include "support/TestHarness.h"
#include "support/TestPaths.h"

namespace {
// Runs the application in the headless harness and checks its shell: window arguments, the scaling
// between window and game pixels, fullscreen events, the fatal handler, exit listeners and a
// preloader that cannot finish. engineWith packs the arguments and a first state, a bare FlxState
// when no factory is given, into the options. The harness boots while it is constructed, so these
// have to be set beforehand; resizes and pointer moves are followed by a step before their results
// are read. The last test supplies its own boot function instead.
TestHarness::Options engineWith(std::vector<std::string> args, FlxState::Factory factory = nullptr) {
    TestHarness::Options options;
    options.args = std::move(args);
    options.initialState = factory ? std::move(factory) : [] { return std::make_shared<FlxState>(); };
    return options;
}
}  // namespace

TEST(CoreApplication, WindowOptionsOpenTheWindowAndTheGameIsFittedIntoIt) {
    TestHarness h(engineWith({"--window-width=1600", "--window-height=900"}));
    h.step();
    EXPECT_EQ(h.window().width(), 1600);
    EXPECT_EQ(h.window().height(), 900);
    EXPECT_EQ(FlxG::width, 1280);
    EXPECT_EQ(FlxG::height, 720);
    // Both ratios agree here, 1600 / 1280 = 900 / 720 = 1.25, so the game fills the window without
    // bars. The captured picture keeps the game's size; only the viewport takes the window's.
    EXPECT_DOUBLE_EQ(FlxG::game->zoom(), 1.25);
    const auto picture = h.picture();
    EXPECT_EQ(picture.width, 1280);
    EXPECT_EQ(picture.height, 720);
    const auto vp = h.app().viewport();
    EXPECT_DOUBLE_EQ(vp.width, 1600);
    EXPECT_DOUBLE_EQ(vp.height, 900);
}

TEST(CoreApplication, FullscreenOnlyForTheTextTrue) {
    for (const auto& [value, expected] : std::vector<std::pair<std::string, bool>>{{"true", true}, {"yes", false}}) {
        TestHarness h(engineWith({"--window-fullscreen=" + value}));
        h.step();
        EXPECT_EQ(h.window().fullscreen(), expected) << value;
        EXPECT_EQ(FlxG::fullscreen(), expected) << value;
    }
}

TEST(CoreApplication, FullscreenChangesAreAnnouncedOnTheStageOnce) {
    TestHarness h(engineWith({}));
    std::vector<bool> announced;
    FlxG::stage().addEventListener<FullScreenEvent>(DisplayEvent::FULLSCREEN,
                                                    [&](const FullScreenEvent& e) { announced.push_back(e.fullScreen); });
    FlxG::setFullscreen(true);
    // Two frames run after each change, so an event repeated on a later frame would show up as an
    // extra entry in the list.
    h.steps(2);
    FlxG::setFullscreen(false);
    h.steps(2);
    EXPECT_EQ(announced, (std::vector<bool>{true, false}));
}

TEST(CoreApplication, ResizedWindowLetterboxesThePictureAndKeepsTheGameSize) {
    TestHarness h(engineWith({}));
    h.window().resize(1000, 1000);
    h.step();
    EXPECT_EQ(Lib::current()->stage()->stageWidth, 1000);
    EXPECT_EQ(FlxG::width, 1280);
    // The smaller ratio sets the zoom: min(1000 / 1280, 1000 / 720) = 0.78125. That makes the
    // picture 1000 wide and 720 × 0.78125 = 562.5 high, and the 437.5 px left over split into bars
    // of 218.75 above and below.
    const auto vp = h.app().viewport();
    EXPECT_DOUBLE_EQ(vp.width, 1000);
    EXPECT_DOUBLE_EQ(vp.height, 562.5);
    EXPECT_DOUBLE_EQ(vp.y, 218.75);
}

TEST(CoreApplication, PointerPositionsMapThroughTheLetterboxIntoGamePixels) {
    TestHarness h(engineWith({"--window-width=1600", "--window-height=1000"}));
    h.step();
    // zoom 1.25 from the width: game 1280×800, drawn over the whole window
    InputSystem::injectMouseMove(800, 500);
    h.step();
    // Without bars only the zoom is divided out: 800 / 1.25 = 640 and 500 / 1.25 = 400.
    EXPECT_EQ(FlxG::mouse.screenX, 640);
    EXPECT_EQ(FlxG::mouse.screenY, 400);
    h.window().resize(1600, 1200);  // now letterboxed: 1600×1000 picture with 100 px bars
    h.step();
    // The bar comes off before the zoom: (1100 - 100) / 1.25 = 800 and 1600 / 1.25 = 1280, the
    // bottom right corner of the picture. The game keeps the 800 px height it got at startup.
    InputSystem::injectMouseMove(1600, 1100);
    h.step();
    EXPECT_EQ(FlxG::mouse.screenX, 1280);
    EXPECT_EQ(FlxG::mouse.screenY, 800);
}

TEST(CoreApplication, AnExceptionInAFrameShowsErrorAndEndsWithMinusOne) {
    struct Throwing : FlxState {
        void update(double) override { throw std::runtime_error("note index out of range"); }
    };
    TestHarness h(engineWith({}, [] { return std::make_shared<Throwing>(); }));
    // Capturing starts after the harness is built, so the text holds what the failing frame prints
    // and no startup output.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(h.step());
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_NE(printed.find("Uncaught exception: note index out of range\nStack:\n"), std::string::npos) << printed;
    EXPECT_TRUE(h.ended());
    EXPECT_EQ(h.exitCode(), -1);
    ASSERT_EQ(h.alerts().size(), 1u);
    EXPECT_EQ(h.alerts()[0].title, "Error");
    EXPECT_EQ(h.alerts()[0].message, "note index out of range");
    EXPECT_FALSE(h.step());  // nothing runs after the fatal error
}

TEST(CoreApplication, ExitListenersRunInOrderAndMayCancel) {
    TestHarness h(engineWith({}));
    std::vector<int> calls;
    bool cancel = true;
    h.app().onExit.add([&](int code) { calls.push_back(code); });
    // Runs second, so the first listener has already noted code 3 when the exit is called off.
    // Once cancel is cleared the next call goes through, which leaves the codes 3 and 0.
    h.app().onExit.add([&](int) {
        if (cancel) h.app().cancelExit();
    });
    FlxG::switchState(std::make_shared<FlxState>());  // exit listeners belong to no state
    h.step();
    h.app().exit(3);
    EXPECT_TRUE(h.app().running());
    cancel = false;
    h.app().exit(0);
    EXPECT_FALSE(h.app().running());
    EXPECT_EQ(calls, (std::vector<int>{3, 0}));
}

TEST(CoreApplication, AnExitListenerThatAsksToExitAgainEndsTheRunOnce) {
    TestHarness h(engineWith({}));
    int calls = 0;
    h.app().onExit.add([&](int) {
        ++calls;
        // The nested call must not go round the listeners again, or this one would recurse without
        // end. The outer call's code wins: 0, not 7.
        h.app().exit(7);
    });
    h.app().exit(0);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(h.app().running());
    EXPECT_EQ(h.exitCode(), 0);
}

TEST(CoreApplication, AnUnreadableManifestIsTracedAndBlocksThePreloader) {
    TestHarness::Options options;
    bool started = false;
    const std::string dir = TestPaths::freshTempDir("preload");
    // Captures started and dir by reference and runs while the harness is built, so both are
    // declared before it.
    options.boot = [&](Application& app, const std::vector<std::string>&) {
        WindowAttributes attributes;
        attributes.width = 320;
        attributes.height = 180;
        app.createWindow(attributes);
        // The test writes no manifest at this path, so the library cannot load and the completion
        // callback stays uncalled, yet the application keeps running.
        Assets::registerLibraryPath("week3", dir + "manifest/week3.json");
        app.preloader.queueLibrary("week3");
        app.preloader.onComplete([&] { started = true; });
    };
    TestHarness h(options);
    h.steps(3);
    EXPECT_FALSE(started);
    EXPECT_FALSE(h.app().preloader.complete());
    EXPECT_TRUE(h.traced("week3.json"));
    EXPECT_TRUE(h.app().running());
}
