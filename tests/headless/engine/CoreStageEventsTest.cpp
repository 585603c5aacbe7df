// Stage key events from injected keys, listener identity, and the browser launcher's address filter.
#include <gtest/gtest.h>

#include "core/FlxG.h"
#include "core/MonotonicClock.h"
#include "flash/Stage.h"
#include "input/FlxKey.h"
#include "input/FlxKeyboard.h"
#include "input/KeyboardEvent.h"
#include "support/TestHarness.h"

namespace {
// Follows events from where they are injected to the listeners that hear them, and checks when a
// listener stops hearing. Keys go through the harness to the stage and reach both this state's
// handler and the polled key state; window focus signals are dispatched directly. Listeners are
// bound as an object plus a method, and that pair is their identity for adding and removing. The
// last test swaps the application's URL opener for a recorder to see which addresses get through.
struct Listening : FlxState {
    std::vector<std::string> heard;
    std::vector<double> stamps;
    bool justPressedSeen = false;
    void onKey(const KeyboardEvent& e) {
        heard.push_back(e.type + (e.repeat ? " repeat" : ""));
        stamps.push_back(e.timestamp);
    }
    // Latched, because justPressed is true only for the frame of the press and the test looks
    // after later steps.
    void update(double) override { justPressedSeen = justPressedSeen || FlxG::keys.justPressed(FlxKey::LEFT); }
};

TestHarness::Options listening() {
    TestHarness::Options options;
    options.initialState = [] { return std::make_shared<Listening>(); };
    return options;
}
}  // namespace

TEST(CoreStageEvents, InjectedKeysReachStageListenersWithTimestampsAndThePolledStates) {
    TestHarness h(listening());
    auto state = h.stateAs<Listening>();
    FlxG::stage().addEventListener(KeyboardEvent::KEY_DOWN, state, &Listening::onKey);
    FlxG::stage().addEventListener(KeyboardEvent::KEY_DOWN, state, &Listening::onKey);  // same listener: kept once
    FlxG::stage().addEventListener(KeyboardEvent::KEY_UP, state, &Listening::onKey);
    h.step();
    // The stamp is compared exactly below, so the clock must not advance between this read and the
    // injected press.
    const double pressedAt = MonotonicClock::nowMs();
    h.keyDown(FlxKey::LEFT);
    h.step();
    h.keyRepeat(FlxKey::LEFT);
    h.keyUp(FlxKey::LEFT);
    h.step();
    // Had the second KEY_DOWN registration counted, the press and the repeat would each be heard
    // twice, giving five entries instead of three.
    EXPECT_EQ(state->heard, (std::vector<std::string>{"keyDown", "keyDown repeat", "keyUp"}));
    ASSERT_FALSE(state->stamps.empty());
    EXPECT_DOUBLE_EQ(state->stamps[0], pressedAt);
    EXPECT_TRUE(state->justPressedSeen);

    FlxG::stage().removeEventListener(KeyboardEvent::KEY_DOWN, state, &Listening::onKey);
    h.keyDown(FlxKey::LEFT);
    h.step();
    EXPECT_EQ(state->heard.size(), 3u);  // removed by identity
}

TEST(CoreStageEvents, WindowSignalsAddedByAStateLapseWithIt) {
    TestHarness h(listening());
    int byOldState = 0, byNewState = 0;
    h.window().onFocusOut.add([&] { ++byOldState; });
    FlxG::switchState(std::make_shared<FlxState>());
    // The step lets the requested switch take place; a listener added before it would still belong
    // to the old state.
    h.step();
    h.window().onFocusOut.add([&] { ++byNewState; });
    h.window().onFocusOut.dispatch();
    EXPECT_EQ(byOldState, 0);
    EXPECT_EQ(byNewState, 1);
}

TEST(CoreStageEvents, WindowFocusListenersAreRemovedByIdentity) {
    TestHarness h(listening());
    struct Screen {
        int lost = 0, gained = 0;
        void focusOut() { ++lost; }
        void focusIn() { ++gained; }
    };
    auto screen = std::make_shared<Screen>(), other = std::make_shared<Screen>();
    auto& window = h.window();
    window.onFocusOut.add(screen, &Screen::focusOut);
    window.onFocusOut.add(screen, &Screen::focusOut);  // the same listener: kept once
    window.onFocusOut.add(other, &Screen::focusOut);
    window.onFocusIn.add(screen, &Screen::focusIn);
    window.onFocusOut.dispatch();
    EXPECT_EQ(screen->lost, 1);
    window.onFocusOut.remove(screen, &Screen::focusOut);  // a fresh bound value of the same method
    window.onFocusIn.remove(screen, &Screen::focusOut);   // not registered there: nothing happens
    window.onFocusOut.dispatch();
    window.onFocusIn.dispatch();
    EXPECT_EQ(screen->lost, 1);
    // Two dispatches, before and after the removal, each reached it.
    EXPECT_EQ(other->lost, 2) << "another object's listener stays";
    EXPECT_EQ(screen->gained, 1);
    // This drops the last owner the test holds, so the dispatch below must cope with a listener
    // whose object is gone.
    other.reset();
    window.onFocusOut.dispatch();  // a gone object's listener lapses quietly
}

TEST(CoreStageEvents, OpenUrlPassesOnlyWebAddresses) {
    TestHarness h(listening());
    std::vector<std::string> opened;
    // The opener is shared by the whole application and this one captures a local vector, so it is
    // cleared before the test ends.
    Application::urlOpener = [&](const std::string& url) { opened.push_back(url); };
    FlxG::openURL("https://example.org/page");
    FlxG::openURL("http://example.org");
    FlxG::openURL("file:///etc/passwd");
    FlxG::openURL("-h https://x");
    Application::urlOpener = nullptr;
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/page", "http://example.org"}));
    // A refused address is not dropped silently: it appears in the trace.
    EXPECT_TRUE(h.traced("file:///etc/passwd"));
}
