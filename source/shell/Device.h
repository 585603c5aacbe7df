// The input device a binding operation works on: the keyboard, or one gamepad by its engine id.
#pragma once

struct Device {
    enum class Kind { Keys, Gamepad };

    Kind kind = Kind::Keys;
    int gamepadId = 0;  // Gamepad only; -1 means every gamepad

    static Device keys() { return {Kind::Keys, 0}; }
    static Device gamepad(int id) { return {Kind::Gamepad, id}; }
};
