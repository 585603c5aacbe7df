// A key event for stage listeners: KEY_DOWN for every key-down (repeats included), KEY_UP on release.
#pragma once

#include <string>

struct KeyboardEvent {
    static inline const std::string KEY_DOWN = "keyDown";
    static inline const std::string KEY_UP = "keyUp";

    std::string type;       // KEY_DOWN or KEY_UP
    int keyCode = 0;        // web keyboard code (FlxKey)
    double timestamp = 0;   // ms on MonotonicClock
    bool repeat = false;    // an auto-repeated key-down
};
