// Action input on a gamepad button (FlxGamepadInputID) of one gamepad, or of every gamepad (-1).
// A missing gamepad simply never triggers.
#pragma once

#include "input/FlxActionInput.h"

class FlxActionInputDigitalGamepad : public FlxActionInput {
public:
    FlxActionInputDigitalGamepad(int button, FlxInputState trigger, int gamepadID = -1)
        : FlxActionInput(FlxInputDevice::GAMEPAD, button, trigger, gamepadID) {}

    bool check() const override;
    std::optional<double> triggeredAtMs() const override;
};
