// The keyboard scheme a control set records. It selects no key table: bindings always come from the save slot.
#pragma once

struct KeyboardScheme {
    enum class Kind { Solo, Duo, None, Custom };

    Kind kind = Kind::None;
    bool duoFirst = false;  // Duo's argument

    static KeyboardScheme solo() { return {Kind::Solo, false}; }
    static KeyboardScheme duo(bool first) { return {Kind::Duo, first}; }
    static KeyboardScheme none() { return {Kind::None, false}; }
    static KeyboardScheme custom() { return {Kind::Custom, false}; }
};
