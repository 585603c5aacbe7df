// Action input on a keyboard key (web key code).
#pragma once

#include "input/FlxActionInput.h"

class FlxActionInputDigitalKeyboard : public FlxActionInput {
public:
    FlxActionInputDigitalKeyboard(int key, FlxInputState trigger)
        : FlxActionInput(FlxInputDevice::KEYBOARD, key, trigger, -1) {}

    bool check() const override;
};
