// The key name table.
#include "input/FlxKey.h"

#include "input/NameTable.h"

namespace {
// Builds the key name table once, from written-out pairs plus two loops for letters and function
// keys, and serves both conversion directions from it.
const NameTable& keyNames() {
    static const NameTable table = [] {
        // Bindings are stored by these names, so changing a spelling makes existing bindings
        // resolve to NONE.
        std::vector<std::pair<int, std::string>> e = {
            {FlxKey::ANY, "ANY"}, {FlxKey::NONE, "NONE"},
            {FlxKey::ZERO, "ZERO"}, {FlxKey::ONE, "ONE"}, {FlxKey::TWO, "TWO"}, {FlxKey::THREE, "THREE"},
            {FlxKey::FOUR, "FOUR"}, {FlxKey::FIVE, "FIVE"}, {FlxKey::SIX, "SIX"}, {FlxKey::SEVEN, "SEVEN"},
            {FlxKey::EIGHT, "EIGHT"}, {FlxKey::NINE, "NINE"},
            {FlxKey::PAGEUP, "PAGEUP"}, {FlxKey::PAGEDOWN, "PAGEDOWN"}, {FlxKey::HOME, "HOME"}, {FlxKey::END, "END"},
            {FlxKey::INSERT, "INSERT"}, {FlxKey::DELETE, "DELETE"},
            {FlxKey::ESCAPE, "ESCAPE"}, {FlxKey::MINUS, "MINUS"}, {FlxKey::PLUS, "PLUS"},
            {FlxKey::BACKSPACE, "BACKSPACE"}, {FlxKey::LBRACKET, "LBRACKET"}, {FlxKey::RBRACKET, "RBRACKET"},
            {FlxKey::BACKSLASH, "BACKSLASH"}, {FlxKey::CAPSLOCK, "CAPSLOCK"}, {FlxKey::SEMICOLON, "SEMICOLON"},
            {FlxKey::QUOTE, "QUOTE"}, {FlxKey::ENTER, "ENTER"}, {FlxKey::SHIFT, "SHIFT"}, {FlxKey::COMMA, "COMMA"},
            {FlxKey::PERIOD, "PERIOD"}, {FlxKey::SLASH, "SLASH"}, {FlxKey::GRAVEACCENT, "GRAVEACCENT"},
            {FlxKey::CONTROL, "CONTROL"}, {FlxKey::ALT, "ALT"}, {FlxKey::SPACE, "SPACE"}, {FlxKey::UP, "UP"},
            {FlxKey::DOWN, "DOWN"}, {FlxKey::LEFT, "LEFT"}, {FlxKey::RIGHT, "RIGHT"}, {FlxKey::TAB, "TAB"},
            {FlxKey::PRINTSCREEN, "PRINTSCREEN"},
            {FlxKey::NUMPADZERO, "NUMPADZERO"}, {FlxKey::NUMPADONE, "NUMPADONE"}, {FlxKey::NUMPADTWO, "NUMPADTWO"},
            {FlxKey::NUMPADTHREE, "NUMPADTHREE"}, {FlxKey::NUMPADFOUR, "NUMPADFOUR"},
            {FlxKey::NUMPADFIVE, "NUMPADFIVE"}, {FlxKey::NUMPADSIX, "NUMPADSIX"},
            {FlxKey::NUMPADSEVEN, "NUMPADSEVEN"}, {FlxKey::NUMPADEIGHT, "NUMPADEIGHT"},
            {FlxKey::NUMPADNINE, "NUMPADNINE"}, {FlxKey::NUMPADMINUS, "NUMPADMINUS"},
            {FlxKey::NUMPADPLUS, "NUMPADPLUS"}, {FlxKey::NUMPADPERIOD, "NUMPADPERIOD"},
            {FlxKey::NUMPADMULTIPLY, "NUMPADMULTIPLY"}, {FlxKey::NUMPADSLASH, "NUMPADSLASH"},
        };
        // Relies on the letter codes and the characters 'A' to 'Z' both being consecutive: i = 2
        // gives code 67 and "C".
        for (int i = 0; i < 26; ++i) e.emplace_back(FlxKey::A + i, std::string(1, static_cast<char>('A' + i)));
        // Names count from 1 while i counts from 0: i = 0 gives 112 and "F1", i = 11 gives 123 and
        // "F12".
        for (int i = 0; i < 12; ++i) e.emplace_back(FlxKey::F1 + i, "F" + std::to_string(i + 1));
        return NameTable(e);
    }();
    return table;
}
}  // namespace

// Bound at static initialisation; the conversions below go through keyNames() and so work whether
// or not this has happened.
const std::map<int, std::string>& FlxKey::toStringMap = keyNames().byCode();

// Digits are known by word: "ONE" gives 49, while "1" is not in the table and gives -1.
FlxKey FlxKey::fromString(const std::string& name) { return FlxKey(keyNames().fromString(name)); }

std::string FlxKey::toString() const { return keyNames().nameOf(code); }
