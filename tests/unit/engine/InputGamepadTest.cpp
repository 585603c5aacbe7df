// Virtual gamepads: ids in connection order, lastActive, digital sticks and triggers, names, disconnection.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>  // the test target has no SDL include path; events are built by hand

#include "core/FlxG.h"
#include "input/FlxGamepadInputID.h"
#include "input/FlxGamepadManager.h"
#include "input/InputSystem.h"

namespace {

using G = FlxGamepadInputID;

// Connects virtual gamepads through InputSystem, injects button and axis changes and checks what
// FlxG::gamepads and the pads then answer. Pressed and just-pressed states are read after
// InputSystem::update(), while lastActive() is also checked straight after an injection.
// FlxG::gamepads is global, so the fixture resets it around each test, which lets tests expect ids
// to start at 0. The name table needs no pad and is tested without the fixture.
class InputGamepad : public ::testing::Test {
protected:
    void SetUp() override { FlxG::gamepads.reset(); }
    void TearDown() override { FlxG::gamepads.reset(); }
};

}  // namespace

TEST(FlxGamepadInputIDNames, NamesAndIds) {
    struct Case {
        const char* name;
        int id;
    } cases[] = {
        {"A", 0}, {"b", 1}, {"X", 2}, {"Y", 3}, {"LEFT_SHOULDER", 4}, {"RIGHT_SHOULDER", 5}, {"BACK", 6},
        {"START", 7}, {"LEFT_STICK_CLICK", 8}, {"RIGHT_STICK_CLICK", 9}, {"GUIDE", 10}, {"DPAD_UP", 11},
        {"dpad_down", 12}, {"DPAD_LEFT", 13}, {"DPAD_RIGHT", 14}, {"LEFT_STICK_DIGITAL_UP", 34},
        {"LEFT_STICK_DIGITAL_RIGHT", 35}, {"LEFT_STICK_DIGITAL_DOWN", 36}, {"LEFT_STICK_DIGITAL_LEFT", 37},
        {"LEFT_TRIGGER", G::LEFT_TRIGGER}, {"RIGHT_TRIGGER", G::RIGHT_TRIGGER}, {"", -1}, {"W", -1}, {"DPADUP", -1},
    };
    // Lookup ignores case but not spelling: "b" gives 1, while "DPADUP" without its underscore
    // gives -1.
    for (const auto& c : cases) EXPECT_EQ(G::fromString(c.name).id, c.id) << c.name;
    // Walks the table itself, so an id added there must also be found again by its name.
    for (const auto& [id, name] : G::toStringMap) EXPECT_EQ(G::fromString(name).id, id) << name;
    EXPECT_EQ(G(G::DPAD_UP).toString(), "DPAD_UP");
    EXPECT_EQ(G(99).toString(), "");
}

TEST_F(InputGamepad, IdsCountFromZeroInConnectionOrderAndFreedIdsAreReused) {
    EXPECT_EQ(FlxG::gamepads.numActiveGamepads(), 0);
    EXPECT_EQ(FlxG::gamepads.getByID(0), nullptr);
    EXPECT_EQ(FlxG::gamepads.lastActive(), nullptr);
    EXPECT_EQ(InputSystem::connectVirtualGamepad(), 0);
    EXPECT_EQ(InputSystem::connectVirtualGamepad(), 1);
    EXPECT_EQ(FlxG::gamepads.numActiveGamepads(), 2);

    // Keep the pointer from before the disconnection; the checks below use it again once the
    // manager no longer lists the pad.
    auto first = FlxG::gamepads.getByID(0);
    InputSystem::injectGamepadButton(0, G::A, true);
    InputSystem::update();
    EXPECT_TRUE(first->justPressed(G::A));
    EXPECT_EQ(FlxG::gamepads.lastActive(), first);

    InputSystem::disconnectVirtualGamepad(0);
    EXPECT_EQ(FlxG::gamepads.getByID(0), nullptr);
    EXPECT_EQ(FlxG::gamepads.lastActive(), nullptr);
    EXPECT_FALSE(first->pressed(G::A));  // a held pointer stays valid and answers false
    EXPECT_EQ(first->firstJustPressedID(), -1);
    InputSystem::injectGamepadButton(0, G::B, true);  // events for a missing pad are dropped
    InputSystem::update();

    // Pad 1 is still connected, so the new pad takes the freed id 0 rather than 2.
    EXPECT_EQ(InputSystem::connectVirtualGamepad(), 0);
    // A was never released on the old pad 0, and the new pad under the same id must not inherit
    // it.
    EXPECT_FALSE(FlxG::gamepads.getByID(0)->pressed(G::A));
    EXPECT_EQ(FlxG::gamepads.getByID(-1), nullptr);
    EXPECT_EQ(FlxG::gamepads.getByID(7), nullptr);
}

TEST_F(InputGamepad, ButtonStatesAndFirstJustPressed) {
    int id = InputSystem::connectVirtualGamepad();
    auto pad = FlxG::gamepads.getByID(id);
    InputSystem::injectGamepadButton(id, G::START, true);
    InputSystem::injectGamepadButton(id, G::DPAD_LEFT, true);
    InputSystem::update();
    // Both buttons went down in this update; START wins, having the lower id (7 against 13) and
    // having been injected first.
    EXPECT_EQ(pad->firstJustPressedID(), G::START);
    EXPECT_TRUE(pad->justPressed(G::ANY));
    EXPECT_TRUE(pad->anyJustPressed({G::X, G::DPAD_LEFT}));
    InputSystem::injectGamepadButton(id, G::START, false);
    InputSystem::update();
    // DPAD_LEFT is still held, but its press belongs to the previous update, so nothing is just
    // pressed now.
    EXPECT_EQ(pad->firstJustPressedID(), -1);
    EXPECT_TRUE(pad->justReleased(G::START));
    EXPECT_TRUE(pad->pressed(G::DPAD_LEFT));
    EXPECT_TRUE(pad->checkStatus(G::START, FlxInputState::JUST_RELEASED));
}

TEST_F(InputGamepad, SticksAndTriggersPastHalfTravelActAsButtons) {
    int id = InputSystem::connectVirtualGamepad();
    auto pad = FlxG::gamepads.getByID(id);
    struct Case {
        FlxGamepadAxis axis;
        double value;
        int button;    // expected pressed, or -1 for none
    } cases[] = {
        {FlxGamepadAxis::LEFT_Y, -0.6, G::LEFT_STICK_DIGITAL_UP},
        {FlxGamepadAxis::LEFT_Y, 0.6, G::LEFT_STICK_DIGITAL_DOWN},
        {FlxGamepadAxis::LEFT_X, -0.9, G::LEFT_STICK_DIGITAL_LEFT},
        {FlxGamepadAxis::LEFT_X, 1.0, G::LEFT_STICK_DIGITAL_RIGHT},
        {FlxGamepadAxis::LEFT_X, 0.5, -1},  // exactly half travel is not yet a press
        {FlxGamepadAxis::LEFT_Y, -0.4, -1},
        {FlxGamepadAxis::RIGHT_Y, -0.7, G::RIGHT_STICK_DIGITAL_UP},
        {FlxGamepadAxis::LEFT_TRIGGER, 0.8, G::LEFT_TRIGGER},
        {FlxGamepadAxis::RIGHT_TRIGGER, 0.51, G::RIGHT_TRIGGER},
        {FlxGamepadAxis::RIGHT_TRIGGER, 0.3, -1},
    };
    // The pad is shared by all rows, so each row puts its axis back to 0 and updates; otherwise
    // firstPressedID() could report a press left by an earlier row. A press needs more than 0.5:
    // 0.51 on a trigger counts, 0.5 on a stick does not. Negative Y is up.
    for (const auto& c : cases) {
        InputSystem::injectGamepadAxis(id, c.axis, c.value);
        InputSystem::update();
        EXPECT_EQ(pad->firstPressedID(), c.button) << "axis " << static_cast<int>(c.axis) << " = " << c.value;
        if (c.button >= 0) {
            EXPECT_TRUE(pad->justPressed(c.button));
        }
        InputSystem::injectGamepadAxis(id, c.axis, 0);
        InputSystem::update();
        EXPECT_EQ(pad->firstPressedID(), -1);
    }
    EXPECT_EQ(pad->getAxis(FlxGamepadAxis::LEFT_X), 0);
}

TEST_F(InputGamepad, LastActiveFollowsButtonsAndRealStickMovementOnly) {
    int a = InputSystem::connectVirtualGamepad();
    int b = InputSystem::connectVirtualGamepad();
    InputSystem::injectGamepadButton(b, G::A, true);
    // No update() is called in this test: lastActive() follows the injection itself.
    EXPECT_EQ(FlxG::gamepads.lastActive()->id, b);
    InputSystem::injectGamepadAxis(a, FlxGamepadAxis::LEFT_X, 0.05);  // a resting stick's drift
    EXPECT_EQ(FlxG::gamepads.lastActive()->id, b);
    InputSystem::injectGamepadAxis(a, FlxGamepadAxis::LEFT_X, 0.7);
    EXPECT_EQ(FlxG::gamepads.lastActive()->id, a);
}

TEST_F(InputGamepad, SdlControllerEventsForUnknownDevicesAreHarmless) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.which = 1234;
    e.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    InputSystem::handleSdlEvent(e);
    e.type = SDL_CONTROLLERDEVICEREMOVED;
    // SDL_Event is a union, so the device id is written again through the member that belongs to
    // the new type.
    e.cdevice.which = 1234;
    InputSystem::handleSdlEvent(e);
    // For an added device SDL puts a device index in which, whereas button and removal events
    // carry an instance id.
    e.type = SDL_CONTROLLERDEVICEADDED;
    e.cdevice.which = 99;  // no such device index: opening fails quietly
    InputSystem::handleSdlEvent(e);
    InputSystem::update();
    EXPECT_EQ(FlxG::gamepads.numActiveGamepads(), 0);
}
