// Asset path resolution: a short key to the asset id, searching the current level's library,
// then "shared", then the preload folder. Ids only; nothing is loaded here except by the atlas helpers.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "assets/AssetType.h"

class FlxAtlasFrames;
class FlxGraphic;

using Library = std::optional<std::string>;  // nullopt: no library named

class Paths {
public:
    static constexpr const char* SOUND_EXT = "ogg";  // extension of every sound and music file
    static std::optional<std::string> currentLevel;  // lower-case library name; nullopt until the first switch

    static void setCurrentLevel(const std::string& name);

    static std::string getPath(const std::string& file, AssetType type, const Library& library);
    static std::string getLibraryPath(const std::string& file, const std::string& library = "preload");
    static std::string getLibraryPathForce(const std::string& file, const std::string& library);
    static std::string getPreloadPath(const std::string& file);

    static std::string file(const std::string& file, AssetType type = AssetType::TEXT, const Library& library = {});
    static std::string txt(const std::string& key, const Library& library = {});
    static std::string xml(const std::string& key, const Library& library = {});
    static std::string json(const std::string& key, const Library& library = {});
    static std::string lua(const std::string& key, const Library& library = {});
    static std::string luaImage(const std::string& key, const Library& library = {});
    static std::string image(const std::string& key, const Library& library = {});
    static std::string sound(const std::string& key, const Library& library = {});
    static std::string soundRandom(const std::string& key, int min, int max, const Library& library = {});
    static std::string music(const std::string& key, const Library& library = {});
    static std::string inst(const std::string& song);    // songs:assets/songs/<folder>/Inst.ogg
    static std::string voices(const std::string& song);  // songs:assets/songs/<folder>/Voices.ogg
    static std::string font(const std::string& key);     // assets/fonts/<key>, no lookup

    // The start-up cache's graphic for a character key (null when it was not cached).
    static std::shared_ptr<FlxGraphic> imageCached(const std::string& key);
    // Sparrow (.xml) and sprite-sheet-packer (.txt) atlases of images/<key> (images/characters/<key> for a
    // character, whose image comes from the start-up cache when the save field "cacheImages" is on).
    static std::shared_ptr<FlxAtlasFrames> getSparrowAtlas(const std::string& key, const Library& library = {},
                                                           bool isCharacter = false);
    static std::shared_ptr<FlxAtlasFrames> getPackerAtlas(const std::string& key, const Library& library = {},
                                                          bool isCharacter = false);

    // A song's folder: spaces to "-", lower case, then "dad-battle" -> "dadbattle", "philly-nice" -> "philly".
    static std::string songFolder(const std::string& title);
};
