// Keyboard state queries by key code; binds FlxG::keys.
#include "input/FlxKeyboard.h"

#include "core/FlxG.h"

static FlxKeyboard keyboardInstance;
FlxKeyboard& FlxG::keys = keyboardInstance;

bool FlxKeyboard::checkStatus(int code, FlxInputState state) const {
    static_assert(FlxKey::ANY == ButtonStateTable::ANY);
    return enabled && table_.checkStatus(code, state);
}

bool FlxKeyboard::justPressed(int code) const { return checkStatus(code, FlxInputState::JUST_PRESSED); }
bool FlxKeyboard::pressed(int code) const { return checkStatus(code, FlxInputState::PRESSED); }
bool FlxKeyboard::justReleased(int code) const { return checkStatus(code, FlxInputState::JUST_RELEASED); }

bool FlxKeyboard::anyIn(const std::vector<int>& codes, FlxInputState state) const {
    for (int code : codes)
        if (checkStatus(code, state)) return true;
    return false;
}

bool FlxKeyboard::anyJustPressed(const std::vector<int>& codes) const { return anyIn(codes, FlxInputState::JUST_PRESSED); }
bool FlxKeyboard::anyPressed(const std::vector<int>& codes) const { return anyIn(codes, FlxInputState::PRESSED); }
bool FlxKeyboard::anyJustReleased(const std::vector<int>& codes) const {
    return anyIn(codes, FlxInputState::JUST_RELEASED);
}

int FlxKeyboard::firstJustPressed() const { return enabled ? table_.firstJustPressed() : -1; }
int FlxKeyboard::firstPressed() const { return enabled ? table_.firstPressed() : -1; }
int FlxKeyboard::firstJustReleased() const { return enabled ? table_.firstJustReleased() : -1; }

std::vector<FlxKeyInput> FlxKeyboard::getIsDown() const {
    std::vector<FlxKeyInput> held;
    if (!enabled) return held;
    for (int code = 0; code < CODE_COUNT; ++code)
        if (table_.pressed(code)) held.push_back({code, table_.state(code)});
    return held;
}
