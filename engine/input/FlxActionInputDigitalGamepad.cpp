// Gamepad action input: one gamepad by id, or every connected gamepad for -1.
#include "input/FlxActionInputDigitalGamepad.h"

#include "core/FlxG.h"
#include "input/FlxGamepadManager.h"

// Answers an action's poll from FlxG::gamepads: one pad when deviceID names it, otherwise a scan
// of the slots.
bool FlxActionInputDigitalGamepad::check() const {
    if (deviceID != -1) {
        auto pad = FlxG::gamepads.getByID(deviceID);
        return pad && pad->checkStatus(inputID, trigger);
    }
    return FlxG::gamepads.anyCheckStatus(inputID, trigger);
}

std::optional<double> FlxActionInputDigitalGamepad::triggeredAtMs() const {
    if (deviceID == -1) return FlxG::gamepads.earliestIn(inputID, trigger);
    auto pad = FlxG::gamepads.getByID(deviceID);
    // A change time counts only while the button is still in the trigger state.
    return pad && pad->checkStatus(inputID, trigger) ? pad->changedAtMs(inputID) : std::nullopt;
}
