// Asset libraries described by our manifests (manifest/<library>.json). Ids are "lib:assets/lib/file"
// (library lib) or plain "assets/file" (library "default"); ids and paths are case-sensitive.
// Lookups consult the manifests only. After preloading, exists/getText/getBytes/getPath are safe on
// worker threads; everything else is main thread only.
#pragma once

#include "assets/AssetCache.h"
#include "assets/AssetType.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct Assets {
    // Folder that manifest paths and the default manifest locations are relative to; "./" by default.
    static void setRootPath(const std::string& path);
    static std::string rootPath();

    // The libraries the game registers at start: default, songs, shared, tutorial, week1..week6, sm.
    static const std::vector<std::string>& defaultLibraries();
    // Where a library's manifest is read from; without a registration rootPath + "manifest/<name>.json".
    static void registerLibraryPath(const std::string& name, const std::string& manifestPath);
    static std::string libraryPath(const std::string& name);

    // Reads the library's manifest (again, if loaded before). A manifest that cannot be read or parsed
    // traces the file name and returns false, leaving the library unloaded.
    static bool loadManifest(const std::string& name);
    static bool hasLibrary(const std::string& name);
    static void unloadLibrary(const std::string& name);
    static void unloadAll();

    // True when the id's library lists it with that type; SOUND and MUSIC match each other and
    // no type matches any.
    static bool exists(const std::string& id, std::optional<AssetType> type = std::nullopt);
    // The file path (rootPath + manifest path), or "" when the id is not listed.
    static std::string getPath(const std::string& id);
    // The listed type of an id, if listed.
    static std::optional<AssetType> getType(const std::string& id);

    // Loaders: a missing asset traces "no <TYPE> asset with id <id>" and gives the empty result. Only
    // listed ids load: a file path is not an id (tools and tests read files through File/BitmapData).
    // Text: nullopt when missing or unreadable, so an empty text and a missing one differ.
    static std::optional<std::string> getText(const std::string& id);
    static std::vector<std::uint8_t> getBytes(const std::string& id);
    // Decoded and cached (Assets::cache). Bitmap: nullptr when missing or undecodable. Sound: nullptr when
    // missing, an empty Sound (not cached) when undecodable. While playing() (below), an image that is
    // not cached is not decoded: nullptr and one trace "IMAGE <id> was not preloaded" (see ImagePreload).
    static std::shared_ptr<BitmapData> getBitmapData(const std::string& id, bool useCache = true);
    static std::shared_ptr<Sound> getSound(const std::string& id, bool useCache = true);

    // While a song plays nothing may be decoded on the main thread: a screen loads what it needs before
    // (SoundPreload) and sets this from its countdown to its end. Meanwhile a sound requested by id
    // that is not cached is traced and plays silent instead of being decoded.
    static void setPlaying(bool playing);
    static bool playing();

    // Ids of the images getBitmapData decoded itself (on the main thread), in order: what a preload
    // missed. Preloads decode apart and are not listed.
    static const std::vector<std::string>& imagesDecodedInPlace();
    static const std::vector<std::string>& soundsDecodedInPlace();  // the same for getSound

    static AssetCache cache;
};
