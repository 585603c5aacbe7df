// Library-qualified and preload asset ids, the level -> shared -> preload lookup and song folders.
#include "shell/Paths.h"

#include <algorithm>

#include "animation/FlxAtlasFrames.h"
#include "assets/Assets.h"
#include "core/FlxG.h"
#include "core/Trace.h"
#include "display/BitmapData.h"
#include "display/FlxGraphic.h"
#include "math/FlxRandom.h"
#include "settings/VeskEngineData.h"
#include "shell/Caching.h"
#include "sys/StringTools.h"

// Builds asset ids from short keys by joining strings, and asks Assets only whether a candidate
// exists. Most helpers add a folder and an extension and hand over to getPath, whose answer
// depends on currentLevel when no library is named. Song and font ids skip that search. The atlas
// helpers resolve an image and its description, then pass both to FlxAtlasFrames, taking a
// character's image from Caching::bitmapData when allowed.
std::optional<std::string> Paths::currentLevel;

// Library names are matched in lower case, so "Week1" selects the library registered as "week1".
void Paths::setCurrentLevel(const std::string& name) { currentLevel = StringTools::toLowerCase(name); }

std::string Paths::getPath(const std::string& file, AssetType type, const Library& library) {
    // A named library is final: existence is not checked and no other library is tried.
    if (library) return getLibraryPath(file, *library);
    // Without a current level "shared" is not searched either, and the preload id is returned
    // directly.
    if (currentLevel) {
        for (const std::string& candidate : {*currentLevel, std::string("shared")}) {
            std::string id = getLibraryPathForce(file, candidate);
            // The type takes part in the check, so an id counts only if it exists as that kind of
            // asset. With level "week6", images/a.png is tried as
            // "week6:assets/week6/images/a.png", then as "shared:assets/shared/images/a.png".
            if (Assets::exists(id, type)) return id;
        }
    }
    // The last resort is returned unchecked, so a result from here does not prove that the asset
    // exists.
    return getPreloadPath(file);
}

std::string Paths::getLibraryPath(const std::string& file, const std::string& library) {
    // Both names mean the preload folder, whose ids carry no library prefix.
    if (library == "preload" || library == "default") return getPreloadPath(file);
    return getLibraryPathForce(file, library);
}

std::string Paths::getLibraryPathForce(const std::string& file, const std::string& library) {
    // The library name appears twice, as the id's prefix and as the folder under assets.
    return library + ":assets/" + library + "/" + file;
}

std::string Paths::getPreloadPath(const std::string& file) { return "assets/" + file; }

std::string Paths::file(const std::string& file, AssetType type, const Library& library) {
    return getPath(file, type, library);
}
std::string Paths::txt(const std::string& key, const Library& library) {
    // Unlike xml, json and lua, this adds no folder, so the key has to contain it.
    return getPath(key + ".txt", AssetType::TEXT, library);
}
std::string Paths::xml(const std::string& key, const Library& library) {
    return getPath("data/" + key + ".xml", AssetType::TEXT, library);
}
std::string Paths::json(const std::string& key, const Library& library) {
    return getPath("data/" + key + ".json", AssetType::TEXT, library);
}
std::string Paths::lua(const std::string& key, const Library& library) {
    return getPath("data/" + key + ".lua", AssetType::TEXT, library);
}
std::string Paths::luaImage(const std::string& key, const Library& library) {
    // Images for scripts are looked up beside the scripts in data/, not in images/.
    return getPath("data/" + key + ".png", AssetType::IMAGE, library);
}
std::string Paths::image(const std::string& key, const Library& library) {
    return getPath("images/" + key + ".png", AssetType::IMAGE, library);
}
std::string Paths::sound(const std::string& key, const Library& library) {
    return getPath("sounds/" + key + "." + SOUND_EXT, AssetType::SOUND, library);
}
std::string Paths::soundRandom(const std::string& key, int min, int max, const Library& library) {
    // The number is appended directly to the key: key "miss" and number 2 look up
    // sounds/miss2.ogg.
    return sound(key + std::to_string(FlxG::random.int_(min, max)), library);
}
std::string Paths::music(const std::string& key, const Library& library) {
    return getPath("music/" + key + "." + SOUND_EXT, AssetType::MUSIC, library);
}
std::string Paths::inst(const std::string& song) {
    // The "songs" library is fixed here, so the current level has no influence on a song's tracks.
    return "songs:assets/songs/" + songFolder(song) + "/Inst." + SOUND_EXT;
}
std::string Paths::voices(const std::string& song) {
    return "songs:assets/songs/" + songFolder(song) + "/Voices." + SOUND_EXT;
}
std::string Paths::font(const std::string& key) { return "assets/fonts/" + key; }

std::shared_ptr<FlxGraphic> Paths::imageCached(const std::string& key) {
    // find is used because operator[] would insert an empty entry for each key that was not
    // cached.
    const auto found = Caching::bitmapData.find(key);
    std::shared_ptr<FlxGraphic> graphic = found == Caching::bitmapData.end() ? nullptr : found->second;
    // The bitmap as text: what it is and its size (its cache key says nothing of what was found).
    const std::string bitmap = graphic ? "BitmapData " + std::to_string(graphic->bitmap->width()) + "x" +
                                             std::to_string(graphic->bitmap->height())
                                       : std::string("null");
    trace("finding " + key + " - " + bitmap);
    return graphic;
}

namespace {
// The image and description of an atlas; a cached character image is used when caching is on and it exists.
template <class Loader>
std::shared_ptr<FlxAtlasFrames> loadAtlas(const std::string& key, const Library& library, bool isCharacter,
                                          const std::string& descriptionExt, Loader load) {
    const bool cacheImages = VeskEngineData::get<bool>("cacheImages");
    const std::string folder = isCharacter ? "images/characters/" : "images/";
    // The description is resolved separately from the image, so the two may come from different
    // libraries. It is looked up even when the image comes from the cache.
    const std::string description = Paths::getPath(folder + key + descriptionExt, AssetType::TEXT, library);
    if (isCharacter && cacheImages) {
        // The cache is keyed by the bare character key, without "characters/". A miss falls
        // through to the ordinary image path below.
        if (auto cached = Paths::imageCached(key)) return load(cached, description);
    }
    return load(Paths::image(isCharacter ? "characters/" + key : key, library), description);
}
}  // namespace

std::shared_ptr<FlxAtlasFrames> Paths::getSparrowAtlas(const std::string& key, const Library& library,
                                                       bool isCharacter) {
    // The lambda takes its image as auto because loadAtlas calls it with either a cached graphic
    // or an asset id string.
    return loadAtlas(key, library, isCharacter, ".xml",
                     [](const auto& image, const std::string& xml) { return FlxAtlasFrames::fromSparrow(image, xml); });
}

std::shared_ptr<FlxAtlasFrames> Paths::getPackerAtlas(const std::string& key, const Library& library,
                                                      bool isCharacter) {
    return loadAtlas(key, library, isCharacter, ".txt", [](const auto& image, const std::string& txt) {
        return FlxAtlasFrames::fromSpriteSheetPacker(image, txt);
    });
}

std::string Paths::songFolder(const std::string& title) {
    std::string folder = title;
    std::replace(folder.begin(), folder.end(), ' ', '-');
    folder = StringTools::toLowerCase(folder);
    // The special names are compared after spaces and case are normalised, so "Dad Battle" becomes
    // "dad-battle" and then "dadbattle". Moving these tests up would miss such titles.
    if (folder == "dad-battle") return "dadbattle";
    if (folder == "philly-nice") return "philly";
    return folder;
}
