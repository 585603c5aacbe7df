// Key names and codes, per-update key states (taps, repeats, either-side modifiers) and stage key events.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>  // the test target has no SDL include path; events are built by hand

#include "core/FlxG.h"
#include "core/MonotonicClock.h"
#include "input/FlxKey.h"
#include "input/FlxKeyboard.h"
#include "input/InputSystem.h"

namespace {

// Feeds key and text input to InputSystem, by direct injection or as hand-built SDL events, and
// checks its two outputs. One is the key state in FlxG::keys, read after InputSystem::update() has
// taken queued edges; the other is the event list that takeKeyboardEvents() hands over and
// empties. stateOf() folds the separate queries into one letter, so a whole press can be compared
// step by step. InputSystem is global, so the fixture resets it before and after each test. Name
// and key-code tables are tested without the fixture.
class InputKeyboard : public ::testing::Test {
protected:
    void SetUp() override { InputSystem::reset(); }
    void TearDown() override { InputSystem::reset(); }

    static void down(int code) { InputSystem::injectKey(code, true, 0); }
    static void up(int code) { InputSystem::injectKey(code, false, 0); }

    // "P" pressed only, "J" just pressed (and pressed), "R" just released, "-" released.
    static std::string stateOf(int code) {
        // The queries must agree with each other: a key that is just pressed but not pressed, or
        // just released yet still pressed, gives a letter with a question mark, which matches no
        // expected state.
        const auto& k = FlxG::keys;
        if (k.justPressed(code)) return k.pressed(code) ? "J" : "J?";
        if (k.justReleased(code)) return k.pressed(code) ? "R?" : "R";
        return k.pressed(code) ? "P" : "-";
    }

    static SDL_Event sdlKey(Uint32 type, SDL_Keycode sym, SDL_Scancode scancode, bool repeat = false) {
        // Zeroing the event keeps fields not set here, such as the modifier bits, from holding
        // garbage.
        SDL_Event e{};
        e.type = type;
        e.key.timestamp = SDL_GetTicks();
        e.key.keysym.sym = sym;
        e.key.keysym.scancode = scancode;
        e.key.repeat = repeat ? 1 : 0;
        return e;
    }
};

}  // namespace

TEST(FlxKeyNames, FromStringUpperCasesAndRejectsUnknownNames) {
    struct Case {
        const char* name;
        int code;
    } cases[] = {
        {"W", 87}, {"w", 87}, {"A", 65}, {"S", 83}, {"D", 68}, {"R", 82}, {"Z", 90}, {"LEFT", 37}, {"UP", 38},
        {"RIGHT", 39}, {"DOWN", 40}, {"SPACE", 32}, {"ENTER", 13}, {"BACKSPACE", 8}, {"ESCAPE", 27}, {"TAB", 9},
        {"SHIFT", 16}, {"CONTROL", 17}, {"ALT", 18}, {"ZERO", 48}, {"NINE", 57}, {"F1", 112}, {"F12", 123},
        {"NUMPADZERO", 96}, {"numpadOne", 97}, {"NUMPADNINE", 105}, {"NUMPADMULTIPLY", 106}, {"NUMPADPLUS", 107},
        {"NUMPADMINUS", 109}, {"NUMPADPERIOD", 110}, {"NUMPADSLASH", 111}, {"PAGEUP", 33}, {"PAGEDOWN", 34},
        {"END", 35}, {"HOME", 36}, {"QUOTE", 222}, {"SEMICOLON", 186}, {"GRAVEACCENT", 192}, {"ANY", -2},
        {"NONE", -1}, {"", -1}, {"W ", -1}, {"NUMPAD", -1}, {"dpad_up", -1},
    };
    // Names are matched whole, ignoring only case: "W " with its space and the bare prefix
    // "NUMPAD" both fail. A failed lookup gives -1, the same code as NONE, so the two can't be
    // told apart.
    for (const auto& c : cases) EXPECT_EQ(FlxKey::fromString(c.name).code, c.code) << '"' << c.name << '"';
}

TEST(FlxKeyNames, EveryNamedCodeRoundTripsAndNumpadKeysShareThePrefix) {
    // At least 63 entries are required first, since the loop below would pass on an empty map.
    ASSERT_GE(FlxKey::toStringMap.size(), 26u + 10 + 12 + 15);
    for (const auto& [code, name] : FlxKey::toStringMap) EXPECT_EQ(FlxKey::fromString(name).code, code) << name;
    for (int code = FlxKey::NUMPADZERO; code <= FlxKey::NUMPADSLASH; ++code) {
        if (code == 108) continue;  // the web's keypad separator has no key here
        EXPECT_EQ(FlxKey(code).toString().rfind("NUMPAD", 0), 0u) << code;
    }
    EXPECT_EQ(FlxKey::toStringMap.count(300), 0u);
    EXPECT_EQ(FlxKey(300).toString(), "");
}

TEST_F(InputKeyboard, StatesFollowPressHoldReleaseOnePerUpdate) {
    // Each row: what happens before an update, then the expected state after it.
    struct Step {
        const char* events;  // d = down, u = up, r = repeat
        const char* state;
    } steps[] = {
        {"", "-"}, {"d", "J"}, {"", "P"}, {"r", "P"}, {"rr", "P"}, {"u", "R"}, {"", "-"},
        {"du", "J"}, {"", "R"}, {"", "-"},         // a tap between two updates is not lost
        {"dud", "J"}, {"", "R"}, {"", "J"}, {"", "P"},  // two taps spread over the following updates
        {"d", "P"},                                  // a down while held is a repeat
        {"u", "R"}, {"u", "-"},
    };
    // State carries over from row to row, so the rows can't be reordered freely. An update takes
    // at most one edge of a key: "dud" gives J now, its waiting up and down give R and J in the
    // next two empty rows, and then comes P. A down on a held key or an up on a released one is no
    // edge.
    for (const auto& s : steps) {
        for (const char* e = s.events; *e; ++e) {
            if (*e == 'r')
                InputSystem::injectKey(FlxKey::ENTER, true, 0, true);
            else
                InputSystem::injectKey(FlxKey::ENTER, *e == 'd', 0);
        }
        InputSystem::update();
        EXPECT_EQ(stateOf(FlxKey::ENTER), s.state) << "after \"" << s.events << '"';
        EXPECT_EQ(stateOf(FlxKey::SPACE), "-");
    }
}

// Taps of several keys queued behind one long frame play back in the order they were made: each update
// takes edges in arrival order up to a key's second edge, so no later tap overtakes an earlier one.
TEST_F(InputKeyboard, TapsQueuedBehindALongFrameAreSeenInTheOrderTheyWereMade) {
    const int taps[] = {FlxKey::ENTER, FlxKey::DOWN, FlxKey::DOWN, FlxKey::ESCAPE};
    for (int key : taps) {
        InputSystem::injectKey(key, true, 0);
        InputSystem::injectKey(key, false, 0);
    }
    std::vector<int> seen;
    // Six updates are enough: ENTER goes down in update 0, its release and the first DOWN share
    // update 1, the second DOWN comes in update 3 after a release in 2, ESCAPE goes down in 4 and
    // up in 5. The last two updates must show nothing new.
    for (int update = 0; update < 8; ++update) {
        InputSystem::update();
        std::vector<int> now;
        for (int key : {FlxKey::ENTER, FlxKey::DOWN, FlxKey::ESCAPE})
            if (FlxG::keys.justPressed(key)) now.push_back(key);
        EXPECT_LE(now.size(), 1u) << "update " << update << ": one tap at a time";
        seen.insert(seen.end(), now.begin(), now.end());
    }
    EXPECT_EQ(seen, std::vector<int>(std::begin(taps), std::end(taps)));
    // Keys going down together still land in the same update.
    InputSystem::injectKey(FlxKey::LEFT, true, 0);
    // Each key has only one edge here, so neither ends the update early.
    InputSystem::injectKey(FlxKey::RIGHT, true, 0);
    InputSystem::update();
    EXPECT_TRUE(FlxG::keys.justPressed(FlxKey::LEFT) && FlxG::keys.justPressed(FlxKey::RIGHT));
}

TEST_F(InputKeyboard, CheckStatusAnyAndListsAgree) {
    // Z goes down before A, yet firstJustPressed() and getIsDown() must answer in code order, A
    // (65) before Z (90).
    down(FlxKey::Z);
    down(FlxKey::A);
    InputSystem::update();
    EXPECT_TRUE(FlxG::keys.checkStatus(FlxKey::Z, FlxInputState::JUST_PRESSED));
    // PRESSED covers the first update of a press as well, although getIsDown() below reports the
    // exact state JUST_PRESSED.
    EXPECT_TRUE(FlxG::keys.checkStatus(FlxKey::Z, FlxInputState::PRESSED));
    EXPECT_FALSE(FlxG::keys.checkStatus(FlxKey::Z, FlxInputState::RELEASED));
    EXPECT_TRUE(FlxG::keys.checkStatus(FlxKey::X, FlxInputState::RELEASED));
    EXPECT_TRUE(FlxG::keys.justPressedAny());
    EXPECT_TRUE(FlxG::keys.justPressed(FlxKey::ANY));
    EXPECT_TRUE(FlxG::keys.anyJustPressed({FlxKey::X, FlxKey::Z}));
    // NONE and a code far above the named ones are accepted in a list and match nothing.
    EXPECT_FALSE(FlxG::keys.anyJustPressed({FlxKey::X, FlxKey::NONE, 5000}));
    EXPECT_EQ(FlxG::keys.firstJustPressed(), FlxKey::A);

    auto held = FlxG::keys.getIsDown();
    ASSERT_EQ(held.size(), 2u);
    EXPECT_EQ(held[0].ID, FlxKey::A);
    EXPECT_EQ(held[1].ID, FlxKey::Z);
    EXPECT_EQ(held[0].current, FlxInputState::JUST_PRESSED);

    InputSystem::update();
    EXPECT_FALSE(FlxG::keys.justPressedAny());
    EXPECT_TRUE(FlxG::keys.pressedAny());
    EXPECT_EQ(FlxG::keys.getIsDown()[0].current, FlxInputState::PRESSED);

    // Disabling hides keys that are still held. The flag belongs to the global FlxG::keys, so it
    // is set back for the tests that follow.
    FlxG::keys.enabled = false;
    EXPECT_FALSE(FlxG::keys.pressed(FlxKey::A));
    EXPECT_TRUE(FlxG::keys.getIsDown().empty());
    FlxG::keys.enabled = true;
}

TEST_F(InputKeyboard, ModifiersMeanEitherSideAndSdlRepeatsKeepStates) {
    auto feed = [](const SDL_Event& e) { InputSystem::handleSdlEvent(e); };
    feed(sdlKey(SDL_KEYDOWN, SDLK_LSHIFT, SDL_SCANCODE_LSHIFT));
    InputSystem::update();
    EXPECT_EQ(stateOf(FlxKey::SHIFT), "J");
    // Right goes down before left comes up, so SHIFT has at least one side held throughout and no
    // release is seen.
    feed(sdlKey(SDL_KEYDOWN, SDLK_RSHIFT, SDL_SCANCODE_RSHIFT));
    feed(sdlKey(SDL_KEYUP, SDLK_LSHIFT, SDL_SCANCODE_LSHIFT));
    InputSystem::update();
    EXPECT_EQ(stateOf(FlxKey::SHIFT), "P");  // the right one still holds it
    feed(sdlKey(SDL_KEYUP, SDLK_RSHIFT, SDL_SCANCODE_RSHIFT));
    InputSystem::update();
    EXPECT_EQ(stateOf(FlxKey::SHIFT), "R");

    feed(sdlKey(SDL_KEYDOWN, SDLK_d, SDL_SCANCODE_D));
    InputSystem::update();
    feed(sdlKey(SDL_KEYDOWN, SDLK_d, SDL_SCANCODE_D, true));
    InputSystem::update();
    EXPECT_EQ(stateOf(FlxKey::D), "P");
    // Empties the list filled by the keys above, so that only what the focus loss adds is counted
    // below.
    InputSystem::takeKeyboardEvents();

    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    feed(focus);
    InputSystem::update();
    EXPECT_EQ(stateOf(FlxKey::D), "R");  // nothing stays stuck down after focus loss
    auto events = InputSystem::takeKeyboardEvents();
    // Just D gets a release: SHIFT was already up and must not produce another.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, KeyboardEvent::KEY_UP);
    EXPECT_EQ(events[0].keyCode, FlxKey::D);
}

TEST_F(InputKeyboard, KeyEventsCarryEveryDownIncludingRepeatsWithTimestamps) {
    InputSystem::injectKey(FlxKey::LEFT, true, 100.5);
    InputSystem::injectKey(FlxKey::LEFT, true, 130, true);
    InputSystem::injectKey(FlxKey::LEFT, false, 150.25);
    InputSystem::injectKey(FlxKey::NONE, true, 160);  // keys without a web code are dropped
    // No update() has run: events are listed as they are injected, independently of the key
    // states.
    auto events = InputSystem::takeKeyboardEvents();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].type, KeyboardEvent::KEY_DOWN);
    EXPECT_EQ(events[0].keyCode, FlxKey::LEFT);
    EXPECT_EQ(events[0].timestamp, 100.5);
    EXPECT_FALSE(events[0].repeat);
    EXPECT_EQ(events[1].type, KeyboardEvent::KEY_DOWN);
    EXPECT_TRUE(events[1].repeat);
    EXPECT_EQ(events[2].type, KeyboardEvent::KEY_UP);
    EXPECT_EQ(events[2].timestamp, 150.25);
    EXPECT_TRUE(InputSystem::takeKeyboardEvents().empty());
}

TEST_F(InputKeyboard, SdlKeyEventsCarryThePumpedMomentOrNow) {
    // A manual clock stands still between calls, so the time read here and the one stamped on the
    // release are equal and can be compared exactly. The clock is global, hence the switch back at
    // the end.
    MonotonicClock::setManual(true);
    MonotonicClock::advanceMs(1000);
    const double now = MonotonicClock::nowMs();
    InputSystem::handleSdlEvent(sdlKey(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN), now - 7.25);
    InputSystem::handleSdlEvent(sdlKey(SDL_KEYUP, SDLK_RETURN, SDL_SCANCODE_RETURN));
    auto events = InputSystem::takeKeyboardEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].keyCode, FlxKey::ENTER);
    EXPECT_EQ(events[0].timestamp, now - 7.25);  // the moment the pump saw it, not when it is handled
    EXPECT_EQ(events[1].timestamp, now);          // no stamp given: now
    MonotonicClock::setManual(false);
}

TEST(InputSdlKeyMap, MapsSdlKeysToWebCodes) {
    struct Case {
        SDL_Keycode sym;
        int code;
    } cases[] = {
        {SDLK_a, 65}, {SDLK_z, 90}, {SDLK_0, 48}, {SDLK_9, 57}, {SDLK_F1, 112}, {SDLK_F12, 123},
        {SDLK_LEFT, 37}, {SDLK_UP, 38}, {SDLK_RIGHT, 39}, {SDLK_DOWN, 40}, {SDLK_SPACE, 32}, {SDLK_RETURN, 13},
        {SDLK_KP_ENTER, 13}, {SDLK_ESCAPE, 27}, {SDLK_BACKSPACE, 8}, {SDLK_TAB, 9}, {SDLK_LSHIFT, 16},
        {SDLK_RSHIFT, 16}, {SDLK_LCTRL, 17}, {SDLK_RCTRL, 17}, {SDLK_LALT, 18}, {SDLK_RALT, 18},
        {SDLK_KP_0, 96}, {SDLK_KP_1, 97}, {SDLK_KP_9, 105}, {SDLK_KP_DIVIDE, 111}, {SDLK_PAGEUP, 33},
        {SDLK_HOME, 36}, {SDLK_QUOTE, 222}, {SDLK_COMMA, 188}, {SDLK_MINUS, 189}, {SDLK_EQUALS, 187},
        {SDLK_SLASH, 191}, {SDLK_BACKQUOTE, 192}, {SDLK_LEFTBRACKET, 219}, {SDLK_F13, -1},
    };
    // Keys that share a web code fold together, such as both Shift keys to 16 and keypad Enter
    // with Return to 13. F13 has no code in this mapping and gives -1.
    for (const auto& c : cases) EXPECT_EQ(InputSystem::webKeyCodeFromSdl(c.sym), c.code) << SDL_GetKeyName(c.sym);
}

TEST_F(InputKeyboard, TextReachesOnlyTheFocusedFieldAndLeavesKeysAlone) {
    std::string typed;
    InputSystem::injectText("ignored");
    // The callback holds a reference to typed, a local, so focus is cleared again before the test
    // ends.
    InputSystem::setTextFocus([&](const std::string& s) { typed += s; });
    EXPECT_TRUE(InputSystem::hasTextFocus());
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "é!");
    InputSystem::handleSdlEvent(text);
    InputSystem::update();
    EXPECT_EQ(typed, "é!");
    EXPECT_FALSE(FlxG::keys.pressedAny());
    InputSystem::setTextFocus(nullptr);
    InputSystem::injectText("later");
    EXPECT_EQ(typed, "é!");
}
