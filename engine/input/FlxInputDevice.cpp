// Device names for messages.
#include "input/FlxInputDevice.h"

// Spells a device kind as its enumerator; a value outside the enum, such as a cast integer, ends
// at the final "NONE".
std::string toString(FlxInputDevice device) {
    switch (device) {
        case FlxInputDevice::NONE: return "NONE";
        case FlxInputDevice::KEYBOARD: return "KEYBOARD";
        case FlxInputDevice::MOUSE: return "MOUSE";
        case FlxInputDevice::GAMEPAD: return "GAMEPAD";
        case FlxInputDevice::OTHER: return "OTHER";
        case FlxInputDevice::ALL: return "ALL";
    }
    return "NONE";
}
