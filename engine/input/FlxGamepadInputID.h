// Gamepad button ids (SDL game controller layout) and their names, as the game stores them in bindings.
// The trigger and stick "digital" ids are buttons derived from axes past half travel.
#pragma once

#include <map>
#include <string>

struct FlxGamepadInputID {
    int id = -1;
    constexpr FlxGamepadInputID(int buttonID = -1) : id(buttonID) {}
    constexpr operator int() const { return id; }

    // Upper-cases the name and looks it up; -1 (NONE) for an unknown name.
    static FlxGamepadInputID fromString(const std::string& name);
    static const std::map<int, std::string>& toStringMap;  // id -> name; ids without a name absent
    std::string toString() const;  // the name, or "" for an id without one

    static constexpr int ANY = -2, NONE = -1;
    static constexpr int A = 0, B = 1, X = 2, Y = 3, LEFT_SHOULDER = 4, RIGHT_SHOULDER = 5, BACK = 6, START = 7,
                         LEFT_STICK_CLICK = 8, RIGHT_STICK_CLICK = 9, GUIDE = 10, DPAD_UP = 11, DPAD_DOWN = 12,
                         DPAD_LEFT = 13, DPAD_RIGHT = 14, LEFT_TRIGGER = 15, RIGHT_TRIGGER = 16;
    static constexpr int LEFT_STICK_DIGITAL_UP = 34, LEFT_STICK_DIGITAL_RIGHT = 35, LEFT_STICK_DIGITAL_DOWN = 36,
                         LEFT_STICK_DIGITAL_LEFT = 37, RIGHT_STICK_DIGITAL_UP = 38, RIGHT_STICK_DIGITAL_RIGHT = 39,
                         RIGHT_STICK_DIGITAL_DOWN = 40, RIGHT_STICK_DIGITAL_LEFT = 41;
    static constexpr int COUNT = 42;  // ids are below this
};
