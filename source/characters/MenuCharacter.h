// One of the story menu's three character slots: shows a key from the shared menu atlas, bobs on beats,
// and shows the player's cheer when a week is chosen.
#pragma once

#include <map>
#include <string>

#include "characters/CharacterSetting.h"
#include "display/FlxSprite.h"

class MenuCharacter : public FlxSprite {
public:
    MenuCharacter(int x, int y, double scale, bool flipped);

    bool flipped = false;    // the side this slot faces
    bool danceLeft = false;  // phase of the two-animation keys ("gf", "spooky")
    std::string character;   // "" = hidden

    static const std::map<std::string, CharacterSetting> settings;

    // "" hides the slot; a new key starts its animation on the last frame at once.
    void setCharacter(const std::string& character);
    void bopHead(bool lastFrame = false);
};
