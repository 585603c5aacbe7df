// The saved key and gamepad bindings: their defaults, the repair of missing or unusable ones, and the
// flag that says whether the player uses a gamepad.
#pragma once

#include <string>

struct KeyBinds {
    static bool gamepad;  // the player plays with a gamepad

    // Fills every missing (or non-text) binding, and one naming no key or button, with its default (traced),
    // and replaces a lane key on the numeric keypad.
    // Never flushes.
    static void keyCheck();
    // Writes all nine defaults and applies them to player 1. Never flushes.
    static void resetBinds();

    // Key code / gamepad button id named by a binding field; -1 when the name is unknown or absent.
    static int savedKey(const std::string& field);
    static int savedButton(const std::string& field);
};
