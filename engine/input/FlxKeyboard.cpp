// Keyboard state queries by key code; binds FlxG::keys.
#include "input/FlxKeyboard.h"

#include "core/FlxG.h"

// Holds the keyboard object behind FlxG::keys and lists held keys by scanning the codes upwards.
// The assertion keeps FlxKey::ANY usable as the table's own wildcard.
static_assert(FlxKey::ANY == ButtonStateTable::ANY);

static FlxKeyboard keyboardInstance;
FlxKeyboard& FlxG::keys = keyboardInstance;

std::vector<FlxKeyInput> FlxKeyboard::getIsDown() const {
    std::vector<FlxKeyInput> held;
    if (!enabled) return held;
    for (int code = 0; code < CODE_COUNT; ++code)
        if (buttons_.pressed(code)) held.push_back({code, buttons_.state(code)});
    return held;
}
