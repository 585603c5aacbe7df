// One gamepad's button states and axes; sticks and triggers past half travel also act as buttons.
#include "input/FlxGamepad.h"

#include <algorithm>

namespace {
using G = FlxGamepadInputID;
}

// Stores axis values and turns stick and trigger travel into button states in the same table as
// the real buttons. ANY goes to that table untranslated, so both constants must agree.
static_assert(G::ANY == ButtonStateTable::ANY);

double FlxGamepad::getAxis(FlxGamepadAxis axis) const { return connected ? axes_[static_cast<int>(axis)] : 0.0; }

void FlxGamepad::setAxis(FlxGamepadAxis axis, double value, std::optional<double> atMs) {
    axes_[static_cast<int>(axis)] = std::clamp(value, -1.0, 1.0);
    const double t = DIGITAL_THRESHOLD;
    // Sets both directions on each call, so a swing from -0.8 to 0.8 releases one side as it
    // presses the other. Exactly 0.5 presses neither.
    auto stick = [&](FlxGamepadAxis ax, int negative, int positive) {
        double v = axes_[static_cast<int>(ax)];
        buttons_.setDown(negative, v < -t, atMs);
        buttons_.setDown(positive, v > t, atMs);
    };
    switch (axis) {
        case FlxGamepadAxis::LEFT_X: stick(axis, G::LEFT_STICK_DIGITAL_LEFT, G::LEFT_STICK_DIGITAL_RIGHT); break;
        case FlxGamepadAxis::LEFT_Y: stick(axis, G::LEFT_STICK_DIGITAL_UP, G::LEFT_STICK_DIGITAL_DOWN); break;
        case FlxGamepadAxis::RIGHT_X: stick(axis, G::RIGHT_STICK_DIGITAL_LEFT, G::RIGHT_STICK_DIGITAL_RIGHT); break;
        case FlxGamepadAxis::RIGHT_Y: stick(axis, G::RIGHT_STICK_DIGITAL_UP, G::RIGHT_STICK_DIGITAL_DOWN); break;
        case FlxGamepadAxis::LEFT_TRIGGER: buttons_.setDown(G::LEFT_TRIGGER, value > t, atMs); break;
        case FlxGamepadAxis::RIGHT_TRIGGER: buttons_.setDown(G::RIGHT_TRIGGER, value > t, atMs); break;
    }
}

// Leaves connected alone; the manager clears that flag itself when a pad goes away.
void FlxGamepad::reset() {
    buttons_.reset();
    axes_.fill(0.0);
}
