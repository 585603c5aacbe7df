// Script sprites, character swaps and reading the screen's fields: makeSprite, changeDadCharacter,
// changeBoyfriendCharacter, getProperty and destroySprite.
#pragma once

#include <optional>
#include <string>

#include "reflect/Dynamic.h"

class HostTable;

struct SpriteFunctions {
    static void define(HostTable& table);

    // The image file of a script sprite: <working folder>/assets/data/<song key>/<spritePath>.png,
    // nullopt when the path could leave that folder (also through links).
    static std::optional<std::string> imagePath(const std::string& songKey, const std::string& spritePath);
    // Loads the image into a sprite scaled to fit the game, stores it under id and shows it
    // (behind the characters when drawBehind); null and a trace when the image is refused.
    static Dynamic makeLuaSprite(const std::optional<std::string>& spritePath, const std::string& id, bool drawBehind);
    // Swaps the opponent (or the player) for a new character of a roster key at the same place.
    static void changeDadCharacter(const std::string& key);
    static void changeBoyfriendCharacter(const std::string& key);
    // A number, truth value or text field of the screen; null for anything else.
    static Dynamic getPropertyByName(const std::string& name);
};
