// One connected (or virtual) game controller: button states per update and axis values.
// A disconnected gamepad stays a valid object whose queries all answer false.
#pragma once

#include <array>

#include "input/ButtonDevice.h"
#include "input/FlxGamepadInputID.h"

enum class FlxGamepadAxis { LEFT_X, LEFT_Y, RIGHT_X, RIGHT_Y, LEFT_TRIGGER, RIGHT_TRIGGER };

class FlxGamepad final : public ButtonDevice {
public:
    static constexpr double DIGITAL_THRESHOLD = 0.5;  // stick/trigger travel that counts as a press

    explicit FlxGamepad(int gamepadID) : ButtonDevice(FlxGamepadInputID::COUNT), id(gamepadID) {}

    const int id;  // 0-based, in connection order
    bool connected = true;

    // Button queries come from ButtonDevice; FlxGamepadInputID::ANY asks about every button.
    int firstJustPressedID() const { return first(&ButtonStateTable::firstJustPressed); }  // lowest id, or -1
    int firstPressedID() const { return first(&ButtonStateTable::firstPressed); }
    int firstJustReleasedID() const { return first(&ButtonStateTable::firstJustReleased); }

    // Axis value: sticks -1..1 (y positive down), triggers 0..1.
    double getAxis(FlxGamepadAxis axis) const;

    // Fed by the manager, with the moment of the change where the event carried one (MonotonicClock ms).
    void setButton(int buttonID, bool down, std::optional<double> atMs = std::nullopt) {
        buttons_.setDown(buttonID, down, atMs);
    }
    // Also drives the digital stick/trigger ids.
    void setAxis(FlxGamepadAxis axis, double value, std::optional<double> atMs = std::nullopt);
    void update() { buttons_.update(); }
    void reset();

private:
    bool listening() const override { return connected; }

    std::array<double, 6> axes_{};
};
