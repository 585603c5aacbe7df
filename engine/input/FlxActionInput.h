// One input of an action: a key or gamepad button with the trigger state it answers to.
// Inputs are shared by pointer, so one input object may sit in several actions.
#pragma once

#include <optional>

#include "input/FlxInputDevice.h"
#include "input/FlxInputState.h"

class FlxActionInput {
public:
    FlxActionInput(FlxInputDevice device, int inputID, FlxInputState trigger, int deviceID)
        : device(device), deviceID(deviceID), inputID(inputID), trigger(trigger) {}
    virtual ~FlxActionInput() = default;

    FlxInputDevice device;
    int deviceID;   // gamepad id; -1 = every gamepad (keyboard inputs: -1)
    int inputID;    // key code or gamepad button id
    FlxInputState trigger;

    // True when the input is in its trigger state this update (PRESSED includes the first update).
    virtual bool check() const = 0;
    // While check() holds: when the input reached its trigger state (MonotonicClock ms), where the
    // device stamped it.
    virtual std::optional<double> triggeredAtMs() const { return std::nullopt; }
    virtual void destroy() {}
};
