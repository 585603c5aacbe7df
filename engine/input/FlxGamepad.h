// One connected (or virtual) game controller: button states per update and axis values.
// A disconnected gamepad stays a valid object whose queries all answer false.
#pragma once

#include <array>
#include <vector>

#include "input/ButtonStateTable.h"
#include "input/FlxGamepadInputID.h"
#include "input/FlxInputState.h"

enum class FlxGamepadAxis { LEFT_X, LEFT_Y, RIGHT_X, RIGHT_Y, LEFT_TRIGGER, RIGHT_TRIGGER };

class FlxGamepad {
public:
    static constexpr double DIGITAL_THRESHOLD = 0.5;  // stick/trigger travel that counts as a press

    explicit FlxGamepad(int gamepadID) : id(gamepadID) {}

    const int id;  // 0-based, in connection order
    bool connected = true;

    bool justPressed(int buttonID) const;  // FlxGamepadInputID::ANY asks about every button
    bool pressed(int buttonID) const;
    bool justReleased(int buttonID) const;
    bool checkStatus(int buttonID, FlxInputState state) const;
    bool anyJustPressed(const std::vector<int>& buttonIDs) const;
    bool anyPressed(const std::vector<int>& buttonIDs) const;
    int firstJustPressedID() const;  // lowest button just pressed this update, or -1
    int firstPressedID() const;
    int firstJustReleasedID() const;

    // Axis value: sticks -1..1 (y positive down), triggers 0..1.
    double getAxis(FlxGamepadAxis axis) const;

    // Fed by the manager.
    void setButton(int buttonID, bool down) { buttons_.setDown(buttonID, down); }
    void setAxis(FlxGamepadAxis axis, double value);  // also drives the digital stick/trigger ids
    void update() { buttons_.update(); }
    void reset();

private:
    ButtonStateTable buttons_{FlxGamepadInputID::COUNT};
    std::array<double, 6> axes_{};
};
