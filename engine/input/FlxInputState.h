// Trigger state of a key, button or action input, with the numbers the game stores and compares.
#pragma once

enum class FlxInputState : int {
    JUST_RELEASED = -1,  // came up since the previous update
    RELEASED = 0,        // up
    PRESSED = 1,         // down, the update it went down included
    JUST_PRESSED = 2,    // went down since the previous update
};
