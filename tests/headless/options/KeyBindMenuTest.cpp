// The key-binding overlay over a running options menu: hints, lane list, capture and its refusals,
// swaps, the gamepad mode and its START guard, resets, leaving, and every change on disk at once.
#include <string>

#include "headless/options/OptionsFixture.h"
#include "input/FlxGamepadInputID.h"
#include "input/FlxKey.h"
#include "input/InputSystem.h"
#include "options/KeyBindMenu.h"
#include "options/OptionsMenu.h"
#include "text/FlxText.h"

namespace {

// Drives the key-binding overlay with keys and a virtual gamepad, and compares the lanes it holds
// in memory with the save slot read back from disk. SetUp opens an options menu and enters its
// first category; openBindings then opens the overlay and keeps it in `binds`, so it has to run
// before capture or info. A gamepad test also needs connectPad before pressButton, which sends to
// `pad_`. The disk helpers wait for queued writes but flush nothing themselves, so a match shows
// that the overlay saved the change.
class KeyBindings : public OptionsFixture {
protected:
    void SetUp() override {
        OptionsFixture::SetUp();
        menu = open(std::make_shared<OptionsMenu>());
        // On failure the test body is skipped but TearDown still runs, which is why it has to cope
        // with no overlay and no gamepad.
        ASSERT_NE(menu, nullptr);
        press(FlxKey::ENTER);  // Gameplay
    }
    void TearDown() override {
        // `pad_` is still -1 when the test connected no gamepad. One left connected could reach a
        // later test, and the test without a gamepad depends on there being none.
        if (pad_ >= 0) InputSystem::disconnectVirtualGamepad(pad_);
        binds.reset();
        menu.reset();
        OptionsFixture::TearDown();
    }

    // Opens the overlay from the "Key Bindings" row; it has run its opening update.
    void openBindings() {
        press(FlxKey::ENTER);
        // The cast gives null both when no overlay opened and when the sub-state is of another
        // type.
        binds = std::dynamic_pointer_cast<KeyBindMenu>(menu->subState());
        ASSERT_NE(binds, nullptr);
    }
    int connectPad() { return pad_ = InputSystem::connectVirtualGamepad(); }
    // Press and release get an update each, so one call ages the overlay by two updates, which
    // matters to the START guard.
    void pressButton(int button) {
        InputSystem::injectGamepadButton(pad_, button, true);
        h->step();
        InputSystem::injectGamepadButton(pad_, button, false);
        h->step();
    }
    // Enter on the selected lane, then the key: the capture takes it.
    void capture(int key) {
        press(FlxKey::ENTER);
        // Stops before the key is sent if no capture has begun; outside a capture the same key
        // could act on the menu, as TAB does when it switches the mode.
        ASSERT_EQ(binds->state, "waiting");
        press(key);
    }
    // Reads the file again on each call, so the result is the slot as it is now, not as it was
    // when the overlay opened.
    static std::string onDisk(const char* field) { return Dyn::toString(slotOnDisk()[field]); }
    std::string info() const { return binds->infoText->text(); }
    // Fills the lanes in the order of the names given. Both callers pass four names as left, down,
    // up, right, the order of the overlay's own lists.
    KeyBindMenu::Lanes lanes(std::initializer_list<const char*> fields) const {
        KeyBindMenu::Lanes out;
        std::size_t i = 0;
        for (const char* field : fields) out[i++] = onDisk(field);
        return out;
    }
    KeyBindMenu::Lanes keysOnDisk() const { return lanes({"leftBind", "downBind", "upBind", "rightBind"}); }
    KeyBindMenu::Lanes padOnDisk() const { return lanes({"gpleftBind", "gpdownBind", "gpupBind", "gprightBind"}); }

    std::shared_ptr<OptionsMenu> menu;
    std::shared_ptr<KeyBindMenu> binds;

private:
    int pad_ = -1;
};

TEST_F(KeyBindings, TheHintSaysWhatTheKeysDoInEitherModeAndTabSwitchesIt) {
    openBindings();
    EXPECT_EQ(binds->state, "select") << "the Enter that opened the overlay starts no capture";
    EXPECT_EQ(info(), "Current Mode: KEYBOARD. Press TAB to switch\n(Escape to save, Backspace to reset to defaults. )\n");
    // Keyboard mode shows the bound key followed by the lane's arrow; gamepad mode shows the
    // button alone.
    EXPECT_EQ(binds->keyTextDisplay->text(),
              "\n\n> LEFT: A / LEFT ARROW\n  DOWN: S / DOWN ARROW\n  UP: W / UP ARROW\n  RIGHT: D / RIGHT ARROW\n");
    press(FlxKey::TAB);
    EXPECT_TRUE(KeyBinds::gamepad) << "the program-wide mode";
    EXPECT_EQ(info(), "Current Mode: GAMEPAD. Press TAB to switch\n"
                      "(LEFT Trigger to save, RIGHT Trigger to reset to defaults. START To change a keybind)\n");
    EXPECT_EQ(binds->keyTextDisplay->text(),
              "\n\n> LEFT: DPAD_LEFT\n  DOWN: DPAD_DOWN\n  UP: DPAD_UP\n  RIGHT: DPAD_RIGHT\n");
    press(FlxKey::TAB);
    EXPECT_FALSE(KeyBinds::gamepad);
    // Lanes run from 0 to 3, so up from 0 gives 3 and down from 3 gives 0 again.
    press(FlxKey::UP);
    EXPECT_EQ(binds->curSelected, 3) << "up from the left lane wraps to the right lane";
    press(FlxKey::DOWN);
    EXPECT_EQ(binds->curSelected, 0);
}

TEST_F(KeyBindings, ACapturedKeyIsOnDiskAtOnceAndALaneOnItsArrowNamesItOnce) {
    openBindings();
    press(FlxKey::ENTER);
    // The waiting lane shows "?" in place of its key, while the arrow beside it stays.
    EXPECT_EQ(binds->keys[0], "?");
    EXPECT_NE(binds->keyTextDisplay->text().find("> LEFT: ? / LEFT ARROW"), std::string::npos);
    press(FlxKey::Q);
    EXPECT_EQ(binds->state, "select");
    EXPECT_EQ(onDisk("leftBind"), "Q") << "saved and flushed with the change";

    capture(FlxKey::LEFT);
    EXPECT_EQ(onDisk("leftBind"), "LEFT");
    EXPECT_NE(binds->keyTextDisplay->text().find("> LEFT: LEFT ARROW\n"), std::string::npos);
    EXPECT_EQ(PlayerSettings::player1->controls->getInputsFor(Control::LEFT, Device::keys()),
              (std::vector<int>{FlxKey::LEFT, FlxKey::LEFT}))
        << "the controls were rebuilt from the slot (the lane key and the arrow)";
}

TEST_F(KeyBindings, TakingAnotherLanesKeySwapsTheTwoLanes) {
    openBindings();
    press(FlxKey::DOWN);
    // Left holds A and down holds S. Giving A to down hands S to left, so no key ends up on two
    // lanes.
    capture(FlxKey::A);
    EXPECT_EQ(binds->keys, (KeyBindMenu::Lanes{"S", "A", "W", "D"})) << "left takes what down had";
    EXPECT_EQ(keysOnDisk(), (KeyBindMenu::Lanes{"S", "A", "W", "D"}));

    // Down is still selected. Its default S now belongs to left, so the swap runs the other way
    // and the list is back at A, S, W, D.
    capture(FlxKey::ENTER);  // Enter: the lane's default, S, which left holds
    EXPECT_EQ(binds->keys, (KeyBindMenu::Lanes{"A", "S", "W", "D"}));
    EXPECT_EQ(keysOnDisk(), (KeyBindMenu::Lanes{"A", "S", "W", "D"}));
}

TEST_F(KeyBindings, EscapeRestoresAndRefusedKeysKeepTheOldBindingWithAWarning) {
    openBindings();
    press(FlxKey::ENTER);
    // Taken while the capture is waiting, so the later comparison covers the whole slot and not
    // just this lane.
    const auto beforeDisk = slotOnDisk();
    // Sent by hand instead of through press, so the sound is counted after a single update;
    // soundsOf lists only sounds that are still playing.
    h->keyDown(FlxKey::ESCAPE);
    h->step();
    h->keyUp(FlxKey::ESCAPE);
    EXPECT_EQ(soundsOf("confirmMenu").size(), 1u);
    h->step();
    EXPECT_EQ(binds->keys[0], "A");
    EXPECT_EQ(binds->state, "select") << "Escape ends the capture, not the menu";
    EXPECT_EQ(slotOnDisk(), beforeDisk) << "nothing saved";

    struct Case {
        int key;
        const char* name;
    };
    // Each refusal has to leave the overlay in "select" with A on the left lane, because the next
    // case opens its capture from there. BACKSPACE and TAB have their own jobs outside a capture.
    for (const Case& c : {Case{FlxKey::SPACE, "SPACE"}, Case{FlxKey::NUMPADONE, "NUMPADONE"},
                          Case{FlxKey::BACKSPACE, "BACKSPACE"}, Case{FlxKey::TAB, "TAB"}}) {
        SCOPED_TRACE(c.name);
        capture(c.key);
        EXPECT_EQ(binds->keys[0], "A");
        EXPECT_EQ(onDisk("leftBind"), "A");
        // The warning follows the hint's last line break, so cutting there isolates it. With no
        // warning the hint ends in that break, which the check after the loop relies on.
        EXPECT_EQ(info().substr(info().rfind('\n') + 1), std::string(c.name) + " is blacklisted!");
        EXPECT_FALSE(KeyBinds::gamepad) << "a captured TAB does not switch the mode";
    }
    capture(FlxKey::J);
    EXPECT_EQ(info().back(), '\n') << "an accepted key removes the warning";
}

TEST_F(KeyBindings, StartWaitsTenUpdatesAndTheGamepadCaptureTakesButtons) {
    connectPad();
    openBindings();
    press(FlxKey::TAB);
    pressButton(FlxGamepadInputID::START);  // updates 5 and 6 since opening
    EXPECT_EQ(binds->state, "select");
    // Eight more updates bring the count from 6 to 14, so the next START comes after the
    // ten-update wait.
    h->steps(8);
    pressButton(FlxGamepadInputID::START);
    EXPECT_EQ(binds->state, "waiting");
    EXPECT_EQ(binds->gpKeys[0], "?");
    pressButton(FlxGamepadInputID::A);
    EXPECT_EQ(padOnDisk(), (KeyBindMenu::Lanes{"A", "DPAD_DOWN", "DPAD_UP", "DPAD_RIGHT"}));

    press(FlxKey::DOWN);
    pressButton(FlxGamepadInputID::START);
    pressButton(FlxGamepadInputID::A);  // held by left: the two swap
    EXPECT_EQ(padOnDisk(), (KeyBindMenu::Lanes{"DPAD_DOWN", "A", "DPAD_UP", "DPAD_RIGHT"}));
    // The first START opens the capture and the second is taken by it. Down's default, DPAD_DOWN,
    // is held by left, so the lanes swap and left gets A.
    pressButton(FlxGamepadInputID::START);
    pressButton(FlxGamepadInputID::START);  // START in a capture: the lane's default
    EXPECT_EQ(binds->gpKeys, (KeyBindMenu::Lanes{"A", "DPAD_DOWN", "DPAD_UP", "DPAD_RIGHT"}));
    // "A" is a button in one list and a key in the other. The keyboard's left lane held A
    // throughout, so a clash is looked for within one list only.
    EXPECT_EQ(keysOnDisk(), (KeyBindMenu::Lanes{"A", "S", "W", "D"})) << "the keyboard list is not touched";
}

TEST_F(KeyBindings, InGamepadModeWithoutAGamepadEnterStartsNoCapture) {
    openBindings();
    press(FlxKey::TAB);
    // In keyboard mode this key would start a capture. Both lists are checked below because a
    // started capture would put "?" in one of them.
    press(FlxKey::ENTER);
    EXPECT_EQ(binds->state, "select");
    EXPECT_EQ(binds->keys[0], "A");
    EXPECT_EQ(binds->gpKeys[0], "DPAD_LEFT");
}

TEST_F(KeyBindings, ResetRestoresOnlyTheListShownThenLeaves) {
    // Both lists start away from their defaults, so resetting the wrong one, or both, would show.
    FlxG::save.set("leftBind", "Q");
    FlxG::save.set("gpleftBind", "A");
    connectPad();
    openBindings();
    press(FlxKey::TAB);
    // Acts although the overlay has run fewer than ten updates: the wait applies to START, not to
    // this trigger.
    pressButton(FlxGamepadInputID::RIGHT_TRIGGER);
    EXPECT_EQ(binds->state, "exiting");
    EXPECT_EQ(padOnDisk(), (KeyBindMenu::Lanes{"DPAD_LEFT", "DPAD_DOWN", "DPAD_UP", "DPAD_RIGHT"}));
    EXPECT_EQ(onDisk("leftBind"), "Q") << "the keyboard lanes keep their keys";
    // The menu underneath accepts input while the overlay is still fading out.
    EXPECT_TRUE(menu->acceptInput);
    press(FlxKey::BACKSPACE);
    EXPECT_EQ(onDisk("leftBind"), "Q") << "no key acts during the fade-out";
    // Enough updates for the fade-out to end and the overlay to close.
    h->steps(70);
    EXPECT_EQ(menu->subState(), nullptr);

    // The mode is static and survives the overlay, so without this the second visit would open on
    // the gamepad list and Backspace would not be tested on the keyboard one.
    KeyBinds::gamepad = false;
    openBindings();
    press(FlxKey::BACKSPACE);
    EXPECT_EQ(keysOnDisk(), (KeyBindMenu::Lanes{"A", "S", "W", "D"}));
    EXPECT_EQ(onDisk("gpleftBind"), "DPAD_LEFT");
}

}  // namespace
