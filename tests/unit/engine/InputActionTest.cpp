// Digital actions: check() per trigger state over press/hold/release, gamepad ids, removal and sets.
#include <gtest/gtest.h>

#include "core/FlxG.h"
#include "input/FlxActionInputDigitalGamepad.h"
#include "input/FlxActionInputDigitalKeyboard.h"
#include "input/FlxActionSet.h"
#include "input/FlxGamepadInputID.h"
#include "input/FlxGamepadManager.h"
#include "input/FlxKey.h"
#include "input/InputSystem.h"

namespace {

using G = FlxGamepadInputID;

// Key and gamepad state is global. Resetting it before and after each test keeps injected keys and
// virtual pads from reaching the next one.
class InputAction : public ::testing::Test {
protected:
    void SetUp() override {
        InputSystem::reset();
        FlxG::gamepads.reset();
    }
    void TearDown() override { SetUp(); }
};

}  // namespace

TEST_F(InputAction, CheckFollowsEachTriggerStateOverPressHoldRelease) {
    // Updates: 1 key goes down, 2 held, 3 comes up, 4 idle.
    struct Case {
        FlxInputState trigger;
        const char* expected;  // check() after each update
    } cases[] = {
        {FlxInputState::JUST_PRESSED, "1000"},
        {FlxInputState::PRESSED, "1100"},
        {FlxInputState::JUST_RELEASED, "0010"},
        {FlxInputState::RELEASED, "0011"},
    };
    for (const auto& c : cases) {
        // Without this, the key history of the previous case would carry over into the first
        // update.
        InputSystem::reset();
        FlxActionDigital action("up");
        action.addKey(FlxKey::W, c.trigger);
        std::string got;
        for (int update = 1; update <= 4; ++update) {
            // Events go in before the update that makes them visible, and check() reads the state
            // that update leaves. RELEASED therefore holds at update 3 as well as 4, while
            // JUST_RELEASED holds at 3 alone.
            if (update == 1) InputSystem::injectKey(FlxKey::W, true, 0);
            if (update == 3) InputSystem::injectKey(FlxKey::W, false, 0);
            InputSystem::update();
            got += action.check() ? '1' : '0';
        }
        EXPECT_EQ(got, c.expected) << "trigger " << static_cast<int>(c.trigger);
    }
}

TEST_F(InputAction, GamepadInputsMatchTheirPadOrEveryPad) {
    int pad0 = InputSystem::connectVirtualGamepad();
    int pad1 = InputSystem::connectVirtualGamepad();
    // An id of -1 matches whichever pad has the button down. Id 5 belongs to no connected pad, and
    // its check is simply false.
    FlxActionInputDigitalGamepad onAny(G::A, FlxInputState::PRESSED, -1);
    FlxActionInputDigitalGamepad onPad0(G::A, FlxInputState::PRESSED, 0);
    FlxActionInputDigitalGamepad onMissing(G::A, FlxInputState::PRESSED, 5);
    EXPECT_EQ(onPad0.device, FlxInputDevice::GAMEPAD);
    EXPECT_EQ(onPad0.deviceID, 0);
    EXPECT_EQ(onPad0.inputID, G::A);
    EXPECT_EQ(onPad0.trigger, FlxInputState::PRESSED);

    InputSystem::injectGamepadButton(pad1, G::A, true);
    InputSystem::update();
    EXPECT_TRUE(onAny.check());
    EXPECT_FALSE(onPad0.check());
    EXPECT_FALSE(onMissing.check());
    InputSystem::injectGamepadButton(pad0, G::A, true);
    InputSystem::update();
    EXPECT_TRUE(onPad0.check());
    // The disconnect counts at once, without another update. pad1 still holds the button, so the
    // input for any pad stays true.
    InputSystem::disconnectVirtualGamepad(pad0);
    EXPECT_FALSE(onPad0.check());
    EXPECT_TRUE(onAny.check());

    FlxActionInputDigitalKeyboard key(FlxKey::Z, FlxInputState::JUST_PRESSED);
    EXPECT_EQ(key.device, FlxInputDevice::KEYBOARD);
    EXPECT_EQ(key.inputID, FlxKey::Z);
    EXPECT_EQ(toString(key.device), "KEYBOARD");
}

TEST_F(InputAction, RemoveTakesEveryOccurrenceAndSharedInputsStayInOtherActions) {
    FlxActionDigital a("a"), b("b");
    auto shared = std::make_shared<FlxActionInputDigitalKeyboard>(FlxKey::SPACE, FlxInputState::PRESSED);
    // The same input may be added twice, while null is dropped, so three entries result: shared,
    // shared and ENTER.
    a.add(shared).add(shared).addKey(FlxKey::ENTER, FlxInputState::PRESSED).add(nullptr);
    b.add(shared);
    ASSERT_EQ(a.inputs.size(), 3u);
    // The argument refers to an element that the call itself erases. remove therefore can't keep
    // comparing through that reference once entries start to move, or the second occurrence could
    // be missed.
    a.remove(a.inputs[0]);  // a reference into the list itself
    ASSERT_EQ(a.inputs.size(), 1u);
    EXPECT_EQ(a.inputs[0]->inputID, FlxKey::ENTER);
    a.remove(shared);  // not there any more: nothing happens

    InputSystem::injectKey(FlxKey::SPACE, true, 0);
    InputSystem::update();
    // Removal from a drops only a's hold on the input; b keeps its own and still reacts to SPACE.
    EXPECT_TRUE(b.check());
    EXPECT_FALSE(a.check());
    b.removeAll();
    EXPECT_TRUE(b.inputs.empty());
    EXPECT_FALSE(b.check());
}

TEST_F(InputAction, SetUpdateRunsCallbacksOfCheckedActionsWhileActive) {
    int fired = 0;
    auto accept = std::make_shared<FlxActionDigital>("accept", [&](FlxActionDigital& a) {
        EXPECT_EQ(a.name, "accept");
        ++fired;
    });
    accept->addKey(FlxKey::ENTER, FlxInputState::JUST_PRESSED);
    FlxActionSet set("player0", {accept});
    // An action already in the set and a null pointer are both refused with false, which leaves
    // two entries after "idle" joins.
    EXPECT_FALSE(set.add(accept));
    EXPECT_FALSE(set.add(std::shared_ptr<FlxActionDigital>()));
    EXPECT_TRUE(set.add(std::make_shared<FlxActionDigital>("idle")));
    EXPECT_EQ(set.digitalActions.size(), 2u);

    set.update();
    EXPECT_EQ(fired, 0);
    InputSystem::injectKey(FlxKey::ENTER, true, 0);
    InputSystem::update();
    // Has to follow InputSystem::update, since the set evaluates its actions against the state
    // that call leaves.
    set.update();
    EXPECT_EQ(fired, 1);
    // The input state hasn't advanced, so ENTER still counts as just pressed; the flag alone keeps
    // the callback from running again.
    set.active = false;
    set.update();
    EXPECT_EQ(fired, 1);
    set.active = true;
    InputSystem::update();  // held now: just-pressed no longer checks
    set.update();
    EXPECT_EQ(fired, 1);
}
