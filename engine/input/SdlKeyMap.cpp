// SDL key symbols -> web keyboard codes. Both sides of SHIFT/CONTROL/ALT map to one code.
#include "input/SdlKeyMap.h"

#include <SDL.h>

#include <unordered_map>

#include "input/FlxKey.h"

// Runs of keys that are consecutive on both sides are mapped by offset, so 'c' gives FlxKey::A +
// 2. What no range catches is looked up in the table. The result depends on the symbol alone, with
// no state besides the constant table.
int SdlKeyMap::webCode(int sym) {
    if (sym >= SDLK_a && sym <= SDLK_z) return FlxKey::A + (sym - SDLK_a);
    if (sym >= SDLK_0 && sym <= SDLK_9) return FlxKey::ZERO + (sym - SDLK_0);
    if (sym >= SDLK_F1 && sym <= SDLK_F12) return FlxKey::F1 + (sym - SDLK_F1);
    // The run stops at 9 because SDL numbers keypad 0 after keypad 9: the offset would turn it
    // into NUMPADONE + 9, so it has its own table entry.
    if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) return FlxKey::NUMPADONE + (sym - SDLK_KP_1);
    // Built on the first call that gets past the ranges and kept for later ones. Several symbols
    // may share a code, as both Enter keys do, so a caller cannot tell from the code which key was
    // pressed.
    static const std::unordered_map<int, int> table = {
        {SDLK_LEFT, FlxKey::LEFT}, {SDLK_UP, FlxKey::UP}, {SDLK_RIGHT, FlxKey::RIGHT}, {SDLK_DOWN, FlxKey::DOWN},
        {SDLK_SPACE, FlxKey::SPACE}, {SDLK_RETURN, FlxKey::ENTER}, {SDLK_KP_ENTER, FlxKey::ENTER},
        {SDLK_ESCAPE, FlxKey::ESCAPE}, {SDLK_BACKSPACE, FlxKey::BACKSPACE}, {SDLK_TAB, FlxKey::TAB},
        {SDLK_LSHIFT, FlxKey::SHIFT}, {SDLK_RSHIFT, FlxKey::SHIFT}, {SDLK_LCTRL, FlxKey::CONTROL},
        {SDLK_RCTRL, FlxKey::CONTROL}, {SDLK_LALT, FlxKey::ALT}, {SDLK_RALT, FlxKey::ALT},
        {SDLK_CAPSLOCK, FlxKey::CAPSLOCK}, {SDLK_PAGEUP, FlxKey::PAGEUP}, {SDLK_PAGEDOWN, FlxKey::PAGEDOWN},
        {SDLK_END, FlxKey::END}, {SDLK_HOME, FlxKey::HOME}, {SDLK_INSERT, FlxKey::INSERT},
        {SDLK_DELETE, FlxKey::DELETE}, {SDLK_PRINTSCREEN, FlxKey::PRINTSCREEN},
        {SDLK_KP_0, FlxKey::NUMPADZERO}, {SDLK_KP_MULTIPLY, FlxKey::NUMPADMULTIPLY},
        {SDLK_KP_PLUS, FlxKey::NUMPADPLUS}, {SDLK_KP_MINUS, FlxKey::NUMPADMINUS},
        {SDLK_KP_PERIOD, FlxKey::NUMPADPERIOD}, {SDLK_KP_DIVIDE, FlxKey::NUMPADSLASH},
        {SDLK_SEMICOLON, FlxKey::SEMICOLON}, {SDLK_EQUALS, FlxKey::PLUS}, {SDLK_PLUS, FlxKey::PLUS},
        {SDLK_COMMA, FlxKey::COMMA}, {SDLK_MINUS, FlxKey::MINUS}, {SDLK_PERIOD, FlxKey::PERIOD},
        {SDLK_SLASH, FlxKey::SLASH}, {SDLK_BACKQUOTE, FlxKey::GRAVEACCENT}, {SDLK_LEFTBRACKET, FlxKey::LBRACKET},
        {SDLK_BACKSLASH, FlxKey::BACKSLASH}, {SDLK_RIGHTBRACKET, FlxKey::RBRACKET}, {SDLK_QUOTE, FlxKey::QUOTE},
    };
    auto it = table.find(sym);
    return it == table.end() ? -1 : it->second;
}
