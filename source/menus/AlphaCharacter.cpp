// Glyph animations by frame prefix: "<LETTER> bold", "<letter> capital" / "<letter> lowercase", the
// digit itself, or a symbol's own name.
#include "menus/AlphaCharacter.h"

#include <map>

#include "settings/VeskEngineData.h"
#include "shell/Paths.h"
#include "sys/StringTools.h"

const std::string AlphaCharacter::alphabet = "abcdefghijklmnopqrstuvwxyz";
const std::string AlphaCharacter::numbers = "1234567890";
const std::string AlphaCharacter::symbols = "|~#$%()*+-:;<=>@[]^_.,'!? ";

AlphaCharacter::AlphaCharacter(double x, double y) : FlxSprite(x, y) {
    setFrames(Paths::getSparrowAtlas("alphabet"));
    if (VeskEngineData::get<bool>("antialiasing")) antialiasing = true;
}

// A prefix without frames adds nothing and the play is ignored, so the glyph keeps the first frame.
void AlphaCharacter::playPrefix(const std::string& name, const std::string& prefix) {
    animation.addByPrefix(name, prefix, 24);
    animation.play(name);
    updateHitbox();
}

void AlphaCharacter::createBold(const std::string& letter) {
    playPrefix(letter, StringTools::toUpperCase(letter) + " bold");
}

void AlphaCharacter::createLetter(const std::string& letter) {
    const bool capital = letter != StringTools::toLowerCase(letter);
    playPrefix(letter, letter + (capital ? " capital" : " lowercase"));
    y = (110 - height) + row * 60;
}

void AlphaCharacter::createNumber(const std::string& digit) { playPrefix(digit, digit); }

void AlphaCharacter::createSymbol(const std::string& symbol) {
    struct Entry {
        std::string prefix;
        double drop;  // px below the typed row
    };
    static const std::map<std::string, Entry> table = {
        {" ", {"space", 0}},  {"!", {"exclamation point", 0}}, {"'", {"apostraphie", 0}},
        {"?", {"question mark", 0}}, {".", {"period", 50}}, {"_", {"_", 50}},
        {"#", {"#", 0}}, {"$", {"$", 0}}, {"%", {"%", 0}}, {"(", {"(", 0}}, {")", {")", 0}},
        {"+", {"+", 0}}, {"-", {"-", 0}}, {"@", {"@", 0}}, {"^", {"^", 0}},
    };
    const auto entry = table.find(symbol);
    if (entry == table.end()) {  // no glyph of its own: the first frame, hitbox fitted all the same
        updateHitbox();
        return;
    }
    playPrefix(symbol, entry->second.prefix);
    y += entry->second.drop;
}
