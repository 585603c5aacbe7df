// Control set operations: action states per trigger, binding and unbinding keys and buttons, gamepad lists,
// keyboard schemes, prompt names and shared inputs between sets.
#include "unit/settings/SettingsFixture.h"

#include "input/FlxGamepadInputID.h"
#include "input/FlxKey.h"

#include <stdexcept>

namespace {
using K = FlxKey;
using B = FlxGamepadInputID;

// A control set with no inputs at all, so each test binds exactly what it checks.
class ControlsTest : public SettingsFixture {
protected:
    // The base fixture is set up before the control set is built. The gamepad ids need their own
    // clear() because removeGamepad() without an argument drops the inputs but keeps the ids, as
    // the gamepad list test shows.
    void SetUp() override {
        SettingsFixture::SetUp();
        set = std::make_unique<Controls>("test");
        set->removeKeyboard();
        set->removeGamepad();
        set->gamepadsAdded.clear();
    }
    // Returns key codes in binding order with duplicates kept, so the tests can compare whole
    // lists.
    std::vector<int> keys(Control control) const { return set->getInputsFor(control, Device::keys()); }
    std::vector<int> buttons(Control control, int pad) const {
        return set->getInputsFor(control, Device::gamepad(pad));
    }
    std::unique_ptr<Controls> set;
};
}  // namespace

TEST_F(ControlsTest, SeventeenActionsInOrderAndByName) {
    const std::vector<std::string> names{"up", "left", "right", "down", "up-press", "left-press", "right-press",
                                         "down-press", "up-release", "left-release", "right-release",
                                         "down-release", "accept", "back", "pause", "reset", "cheat"};
    // The sizes must match before the loop indexes both lists.
    ASSERT_EQ(set->digitalActions.size(), names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(set->digitalActions[i]->name, names[i]);
        // Comparing pointers shows that a lookup by name reaches the very action in the ordered
        // list, not a copy of it.
        EXPECT_EQ(set->byName.at(names[i]), set->digitalActions[i]);
    }
    EXPECT_EQ(set->name, "test");
}

TEST_F(ControlsTest, DirectionHasHeldPressAndReleaseStates) {
    // One call binds the key to three actions, each with its own trigger: held, just pressed and
    // just released.
    set->bindKeys(Control::UP, {K::I});
    struct Frame {
        const char* what;
        bool held, pressed, released;
    };
    // Beyond the three states, each call checks that lookup by name agrees with UP_P() and that
    // the other directions stay silent.
    auto expectFrame = [&](const Frame& f) {
        EXPECT_EQ(set->UP(), f.held) << f.what;
        EXPECT_EQ(set->UP_P(), f.pressed) << f.what;
        EXPECT_EQ(set->UP_R(), f.released) << f.what;
        EXPECT_EQ(set->checkByName("up-press"), f.pressed) << f.what;
        EXPECT_FALSE(set->DOWN() || set->LEFT_P() || set->RIGHT_R()) << f.what;
    };
    // The key goes through four states. The pressed state holds only until the first step() after
    // press(), and the released state only until the first step() after release(), so each step()
    // here is what ends an edge.
    press(K::I);
    expectFrame({"down", true, true, false});
    step();
    expectFrame({"held", true, false, false});
    release(K::I);
    expectFrame({"up", false, false, true});
    step();
    expectFrame({"idle", false, false, false});
    // An unknown action name reads as not active and does not throw, unlike an unknown dialogue
    // token.
    EXPECT_FALSE(set->checkByName("no-such-action"));
}

TEST_F(ControlsTest, MenuControlIsOneJustPressedInput) {
    set->bindKeys(Control::ACCEPT, {K::Z});
    ASSERT_EQ(set->_accept->inputs.size(), 1u);
    EXPECT_EQ(set->_accept->inputs[0]->trigger, FlxInputState::JUST_PRESSED);
    // SetUp left the set without inputs, so any input found on another action could only come from
    // this one binding.
    for (const auto& action : set->digitalActions)
        if (action != set->_accept) { EXPECT_TRUE(action->inputs.empty()) << action->name; }
    press(K::Z);
    EXPECT_TRUE(set->ACCEPT());
    step();
    EXPECT_FALSE(set->ACCEPT()) << "holding the key does not repeat it";
}

TEST_F(ControlsTest, BindingTwiceGivesTwoInputsAndOneUnbindRemovesBoth) {
    set->bindKeys(Control::LEFT, {K::J});
    set->bindKeys(Control::LEFT, {K::J, K::H});
    // Binding appends without looking for duplicates, so J from the first call stays beside J and
    // H from the second.
    EXPECT_EQ(keys(Control::LEFT), (std::vector<int>{K::J, K::J, K::H}));
    set->unbindKeys(Control::LEFT, {K::J});
    EXPECT_EQ(keys(Control::LEFT), std::vector<int>{K::H});
    // The key list shows J, J, H once and not three times over, so it does not reveal all three
    // actions. The release action is therefore checked directly: only H is left on it.
    EXPECT_EQ(set->_leftR->inputs.size(), 1u) << "all three left actions";
}

TEST_F(ControlsTest, UnbindButtonsByGamepad) {
    for (int pad : {0, 1}) set->bindButtons(Control::DOWN, pad, {B::DPAD_DOWN, B::X});
    // A real gamepad id limits the removal to that pad, so pad 1 keeps its X.
    set->unbindButtons(Control::DOWN, 0, {B::X});
    EXPECT_EQ(buttons(Control::DOWN, 0), std::vector<int>{B::DPAD_DOWN});
    EXPECT_EQ(buttons(Control::DOWN, 1), (std::vector<int>{B::DPAD_DOWN, B::X}));
    // Here -1 matches every gamepad, and the button disappears from both pads in one call.
    set->unbindButtons(Control::DOWN, -1, {B::DPAD_DOWN});
    EXPECT_TRUE(buttons(Control::DOWN, 0).empty());
    EXPECT_EQ(buttons(Control::DOWN, 1), std::vector<int>{B::X});
}

TEST_F(ControlsTest, GamepadListKeepsOrMovesIds) {
    // An empty binding map still registers the id, which lets the order of ids be tested apart
    // from the inputs.
    set->addGamepad(0, {});
    set->addGamepad(1, {});
    // Adding an id again first takes it out of the list and then appends it: 0, 1 becomes 1, 0.
    set->addGamepad(0, {{Control::ACCEPT, {B::A}}});
    EXPECT_EQ(set->gamepadsAdded, (std::vector<int>{1, 0})) << "moved to the end, kept once";
    // The default layout appends its id without that removal, so 0 is now listed twice, and its A
    // button joins the A bound above.
    set->addDefaultGamepad(0);
    EXPECT_EQ(set->gamepadsAdded, (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(buttons(Control::ACCEPT, 0), (std::vector<int>{B::A, B::A}));

    set->removeGamepad();
    EXPECT_TRUE(buttons(Control::ACCEPT, 0).empty());
    EXPECT_EQ(set->gamepadsAdded, (std::vector<int>{1, 0, 0})) << "-1 removes inputs, not ids";
    // With a real id the list does change, but only one occurrence goes: 1, 0, 0 becomes 1, 0.
    set->removeGamepad(0);
    EXPECT_EQ(set->gamepadsAdded, (std::vector<int>{1, 0}));
}

TEST_F(ControlsTest, DefaultGamepadLayout) {
    set->addDefaultGamepad(0);
    const std::vector<std::pair<Control, std::vector<int>>> layout{
        {Control::ACCEPT, {B::A}},
        {Control::BACK, {B::B}},
        {Control::UP, {B::DPAD_UP, B::LEFT_STICK_DIGITAL_UP}},
        {Control::DOWN, {B::DPAD_DOWN, B::LEFT_STICK_DIGITAL_DOWN}},
        {Control::LEFT, {B::DPAD_LEFT, B::LEFT_STICK_DIGITAL_LEFT}},
        {Control::RIGHT, {B::DPAD_RIGHT, B::LEFT_STICK_DIGITAL_RIGHT}},
        {Control::PAUSE, {B::START}},
        {Control::RESET, {B::Y}},
        {Control::CHEAT, {}},
    };
    // Whole lists are compared, so the order matters too: the d-pad button comes before the stick
    // direction. CHEAT must have no button at all.
    for (const auto& [control, ids] : layout) EXPECT_EQ(buttons(control, 0), ids) << controlName(control);

    // The layout was bound to gamepad 0, so the checks below rely on the virtual pad being given
    // that id.
    const int pad = InputSystem::connectVirtualGamepad();
    // A negative value on the vertical axis means up, and a full deflection has to count as a
    // press of the digital stick input.
    InputSystem::injectGamepadAxis(pad, FlxGamepadAxis::LEFT_Y, -1.0);  // stick pushed up
    step();
    EXPECT_TRUE(set->UP_P());
    InputSystem::injectGamepadAxis(pad, FlxGamepadAxis::LEFT_Y, 0.0);
    // The stick is centred and the d-pad pressed within the same step, so UP() must now be held
    // through the second input bound to it.
    InputSystem::injectGamepadButton(pad, B::DPAD_UP, true);
    step();
    EXPECT_TRUE(set->UP());
    EXPECT_FALSE(set->CHEAT());
}

TEST_F(ControlsTest, ReplaceBindingMovesAllThreeActions) {
    set->bindKeys(Control::UP, {K::W});
    // The new input is the third argument and the old one the fourth. Swapping W for itself, or
    // nothing for nothing, must leave exactly one W.
    set->replaceBinding(Control::UP, Device::keys(), K::W, K::W);
    set->replaceBinding(Control::UP, Device::keys(), std::nullopt, std::nullopt);
    EXPECT_EQ(keys(Control::UP), std::vector<int>{K::W});
    set->replaceBinding(Control::UP, Device::keys(), K::I, K::W);
    // The replacement has to reach the held, press and release actions alike; otherwise the old
    // key would still trigger some of them.
    for (const auto& action : {set->_up, set->_upP, set->_upR}) {
        ASSERT_EQ(action->inputs.size(), 1u);
        EXPECT_EQ(action->inputs[0]->inputID, K::I);
    }
    set->bindButtons(Control::UP, 1, {B::DPAD_UP});
    // The gamepad form works on the pad named by the device, here pad 1.
    set->replaceBinding(Control::UP, Device::gamepad(1), B::Y, B::DPAD_UP);
    EXPECT_EQ(buttons(Control::UP, 1), std::vector<int>{B::Y});
}

TEST_F(ControlsTest, MergeKeyboardScheme) {
    using S = KeyboardScheme::Kind;
    struct Case {
        S from;
        KeyboardScheme merged;
        S result;
    };
    // Merging into None takes the other scheme, and merging None changes nothing. Any other pair
    // here gives Custom, even Solo with Solo.
    for (const Case& c : std::vector<Case>{{S::None, KeyboardScheme::solo(), S::Solo},
                                           {S::Solo, KeyboardScheme::solo(), S::Custom},
                                           {S::Solo, KeyboardScheme::duo(true), S::Custom},
                                           {S::Duo, KeyboardScheme::none(), S::Duo},
                                           {S::None, KeyboardScheme::none(), S::None}}) {
        // The kind is assigned directly, so each case starts from it without a scheme being
        // applied.
        set->keyboardScheme.kind = c.from;
        set->mergeKeyboardScheme(c.merged);
        EXPECT_EQ(set->keyboardScheme.kind, c.result);
    }
}

TEST_F(ControlsTest, KeyboardSchemeSelectsNoKeys) {
    Controls solo("a", KeyboardScheme::solo());
    solo.setKeyboardScheme(KeyboardScheme::solo());
    Controls duo("b");
    duo.setKeyboardScheme(KeyboardScheme::duo(true));
    for (Control control : {Control::UP, Control::ACCEPT, Control::RESET})
        EXPECT_EQ(solo.getInputsFor(control, Device::keys()), duo.getInputsFor(control, Device::keys()));
    // The kind still reads None although both the constructor and the setter were given the solo
    // scheme.
    EXPECT_EQ(solo.keyboardScheme.kind, KeyboardScheme::Kind::None);
}

TEST_F(ControlsTest, DialogueNames) {
    set->bindKeys(Control::ACCEPT, {K::Z});
    set->bindButtons(Control::BACK, 0, {B::DPAD_UP});
    // This code has no key name, so the prompt falls back to "null" inside the usual brackets.
    set->bindKeys(Control::PAUSE, {12345});
    EXPECT_EQ(Controls::getDialogueName(*set->_accept), "[Z]");
    EXPECT_EQ(Controls::getDialogueName(*set->_back), "(DPAD_UP)");
    EXPECT_EQ(Controls::getDialogueName(*set->_pause), "[null]");
    // SetUp left this action without inputs, which gives an empty name and no exception.
    EXPECT_EQ(Controls::getDialogueName(*set->_cheat), "");
    // Tokens match regardless of case, and a token that names no control throws.
    EXPECT_EQ(set->getDialogueNameFromToken("accept"), "[Z]");
    EXPECT_EQ(set->getDialogueNameFromToken("ACCEPT"), "[Z]");
    EXPECT_THROW(set->getDialogueNameFromToken("jump"), std::invalid_argument);

    // A local input on a device that is neither keyboard nor gamepad, needed to reach the error
    // for unhandled devices. It never reports a press.
    struct MouseInput : FlxActionInput {
        MouseInput() : FlxActionInput(FlxInputDevice::MOUSE, 0, FlxInputState::PRESSED, -1) {}
        bool check() const override { return false; }
    };
    set->_cheat->add(std::make_shared<MouseInput>());
    // The message is compared as well as the type, hence the explicit try block; the added failure
    // covers the case where nothing is thrown.
    try {
        Controls::getDialogueName(*set->_cheat);
        ADD_FAILURE() << "a mouse input has no prompt name";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "unhandled device: MOUSE");
    }
}

TEST_F(ControlsTest, InputsForAppendsToTheGivenList) {
    set->bindKeys(Control::RIGHT, {K::L, K::D});
    // The list passed in keeps its place at the front, and the bound keys follow in binding order.
    EXPECT_EQ(set->getInputsFor(Control::RIGHT, Device::keys(), {7}), (std::vector<int>{7, K::L, K::D}));
}

TEST_F(ControlsTest, CopyFromSharesInputsOfOneDevice) {
    Controls other("other");
    // This set does not come from the fixture, so it has to be emptied here before binding.
    other.removeGamepad();
    other.removeKeyboard();
    other.bindKeys(Control::UP, {K::I});
    other.bindButtons(Control::UP, 0, {B::DPAD_UP});
    other.keyboardScheme = KeyboardScheme::solo();

    // Copying for the keyboard takes the keys and the scheme, but not the button bound to the same
    // control.
    set->copyFrom(other, Device::keys());
    EXPECT_EQ(keys(Control::UP), std::vector<int>{K::I});
    EXPECT_TRUE(buttons(Control::UP, 0).empty());
    EXPECT_EQ(set->_upP->inputs[0], other._upP->inputs[0]) << "the same input object";
    EXPECT_EQ(set->keyboardScheme.kind, KeyboardScheme::Kind::Solo);

    // Both sets hold the same input objects, yet each has its own lists, so emptying one set's
    // list cannot take the key from the other.
    other.removeKeyboard();
    EXPECT_EQ(keys(Control::UP), std::vector<int>{K::I}) << "removal from one set leaves the other";

    set->copyFrom(other, Device::gamepad(0));
    EXPECT_EQ(buttons(Control::UP, 0), std::vector<int>{B::DPAD_UP});
    // The list was empty after SetUp, so copying a gamepad's inputs also registers its id.
    EXPECT_EQ(set->gamepadsAdded, std::vector<int>{0});
}
