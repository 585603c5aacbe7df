// Device kind of an action input; the name is used in the game's error texts.
#pragma once

#include <string>

enum class FlxInputDevice { NONE, KEYBOARD, MOUSE, GAMEPAD, OTHER, ALL };

std::string toString(FlxInputDevice device);  // "KEYBOARD", "GAMEPAD", ...
