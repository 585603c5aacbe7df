// Library manifests and the loaders built on them. Manifests sit behind a shared mutex so worker
// threads can look assets up while the main thread (re)loads a library.
#include "assets/Assets.h"

#include "assets/Polymod.h"
#include "core/Trace.h"
#include "display/BitmapData.h"
#include "json/Json.h"
#include "json/JsonError.h"
#include "sound/Sound.h"
#include "sys/File.h"
#include "sys/IOError.h"
#include "sys/Path.h"

#include <map>
#include <mutex>
#include <set>
#include <shared_mutex>

namespace {
struct Entry {
    AssetType type;
    std::string path;  // relative to the root path
};
using Library = std::map<std::string, Entry>;

std::shared_mutex libraryMutex;
std::map<std::string, Library> libraries;
std::map<std::string, std::string> registeredPaths;
std::string root = "./";
std::vector<std::string> decodedInPlace;  // main thread only (getBitmapData)
std::vector<std::string> soundsDecodedHere;  // getSound, main thread only

struct AssetId {
    std::string library;
    std::string name;
};

AssetId splitId(const std::string& id) {
    const auto colon = id.find(':');
    if (colon == std::string::npos) return {"default", id};
    return {id.substr(0, colon), id.substr(colon + 1)};
}

bool typeMatches(AssetType listed, std::optional<AssetType> wanted) {
    if (!wanted || listed == *wanted) return true;
    auto isAudio = [](AssetType t) { return t == AssetType::SOUND || t == AssetType::MUSIC; };
    return isAudio(listed) && isAudio(*wanted);
}

// The manifest entry of an id, if listed.
std::optional<Entry> findEntry(const std::string& id) {
    const AssetId parts = splitId(id);
    std::shared_lock lock(libraryMutex);
    const auto lib = libraries.find(parts.library);
    if (lib == libraries.end()) return std::nullopt;
    const auto entry = lib->second.find(parts.name);
    if (entry == lib->second.end()) return std::nullopt;
    return entry->second;
}

// The entry's full path (a mod's file when one replaces it); nullopt when the id is not listed with a
// matching type.
std::optional<std::string> findPath(const std::string& id, std::optional<AssetType> type) {
    const auto entry = findEntry(id);
    if (!entry || !typeMatches(entry->type, type)) return std::nullopt;
    if (auto modFile = Polymod::replacementFor(entry->path)) return modFile;
    return Path::join(Assets::rootPath(), entry->path);
}

// The listed file of `id` through load(path); an id not listed as `wanted` traces
// "no <TYPE> asset with id <id>" and gives the empty result.
template <class Load>
auto loadListed(const std::string& id, AssetType type, std::optional<AssetType> wanted, Load load) {
    const auto path = findPath(id, wanted);
    if (!path) {
        trace(std::string("no ") + assetTypeName(type) + " asset with id " + id);
        return decltype(load(*path)){};
    }
    return load(*path);
}

// A listed file's contents through read (File::getContent / getBytes); an unreadable file is traced.
template <class Read>
auto readListed(const std::string& id, AssetType type, Read read) {
    return loadListed(id, type, std::nullopt, [&](const std::string& path) -> decltype(read(path)) {
        try {
            return read(path);
        } catch (const IOError& e) {
            trace(std::string(assetTypeName(type)) + " asset " + id + " unreadable: " + e.what());
            return {};
        }
    });
}

// Reads a manifest into a library; throws IOError / JsonError, traces entries it cannot use.
Library readManifest(const std::string& file) {
    const Value manifest = Json::parse(File::getContent(file));
    const Value& assets = manifest.is_object() && manifest.contains("assets") ? manifest["assets"] : Value();
    if (!assets.is_array()) throw JsonError("no \"assets\" list", 0);
    Library library;
    for (const Value& item : assets) {
        const Value& id = item.is_object() && item.contains("id") ? item["id"] : Value();
        const Value& type = item.is_object() && item.contains("type") ? item["type"] : Value();
        const Value& path = item.is_object() && item.contains("path") ? item["path"] : Value();
        const auto assetType = type.is_string() ? assetTypeFromName(type.get<std::string>()) : std::nullopt;
        if (!id.is_string() || !path.is_string() || !assetType) {
            trace("manifest " + file + ": skipped an entry without id, known type and path: " + Json::stringify(item));
            continue;
        }
        library[id.get<std::string>()] = Entry{*assetType, path.get<std::string>()};
    }
    return library;
}
}  // namespace

AssetCache Assets::cache;

namespace {
// Ids already traced as missed while playing (one trace each).
std::set<std::string>& missedWhilePlaying() {
    static std::set<std::string> ids;
    return ids;
}
}  // namespace

void Assets::setRootPath(const std::string& path) {
    std::unique_lock lock(libraryMutex);
    root = path.empty() ? "./" : Path::addTrailingSlash(path);
}

std::string Assets::rootPath() {
    std::shared_lock lock(libraryMutex);
    return root;
}

const std::vector<std::string>& Assets::defaultLibraries() {
    static const std::vector<std::string> names{"songs", "shared", "tutorial", "week1", "week2", "week3",
                                                "week4", "week5", "week6", "sm",     "default"};
    return names;
}

void Assets::registerLibraryPath(const std::string& name, const std::string& manifestPath) {
    std::unique_lock lock(libraryMutex);
    registeredPaths[name] = manifestPath;
}

std::string Assets::libraryPath(const std::string& name) {
    std::shared_lock lock(libraryMutex);
    const auto it = registeredPaths.find(name);
    return it != registeredPaths.end() ? it->second : root + "manifest/" + name + ".json";
}

bool Assets::loadManifest(const std::string& name) {
    const std::string file = libraryPath(name);
    try {
        Library library = readManifest(file);
        std::unique_lock lock(libraryMutex);
        libraries[name] = std::move(library);
        return true;
    } catch (const IOError& e) {
        trace("cannot load asset library " + name + " from " + file + ": " + e.what());
    } catch (const JsonError& e) {
        trace("cannot load asset library " + name + " from " + file + ": " + e.what());
    }
    return false;
}

bool Assets::hasLibrary(const std::string& name) {
    std::shared_lock lock(libraryMutex);
    return libraries.count(name) != 0;
}

void Assets::unloadLibrary(const std::string& name) {
    std::unique_lock lock(libraryMutex);
    libraries.erase(name);
}

void Assets::unloadAll() {
    std::unique_lock lock(libraryMutex);
    libraries.clear();
}

bool Assets::exists(const std::string& id, std::optional<AssetType> type) { return findPath(id, type).has_value(); }

std::string Assets::getPath(const std::string& id) { return findPath(id, std::nullopt).value_or(""); }

std::optional<AssetType> Assets::getType(const std::string& id) {
    const auto entry = findEntry(id);
    return entry ? std::optional<AssetType>(entry->type) : std::nullopt;
}

std::optional<std::string> Assets::getText(const std::string& id) {
    return readListed(id, AssetType::TEXT, [](const std::string& path) { return std::optional(File::getContent(path)); });
}

std::vector<std::uint8_t> Assets::getBytes(const std::string& id) {
    return readListed(id, AssetType::BINARY, File::getBytes);
}

std::shared_ptr<BitmapData> Assets::getBitmapData(const std::string& id, bool useCache) {
    if (useCache && cache.hasBitmapData(id)) return cache.getBitmapData(id);
    if (playing()) {  // no decode while a song plays (ImagePreload loads before it): traced, empty
        if (missedWhilePlaying().insert(id).second) trace("IMAGE " + id + " was not preloaded");
        return nullptr;
    }
    auto bitmap = loadListed(id, AssetType::IMAGE, AssetType::IMAGE, BitmapData::fromFile);  // traces its failures
    if (bitmap) decodedInPlace.push_back(id);
    if (bitmap && useCache) cache.setBitmapData(id, bitmap);
    return bitmap;
}

const std::vector<std::string>& Assets::imagesDecodedInPlace() { return decodedInPlace; }
const std::vector<std::string>& Assets::soundsDecodedInPlace() { return soundsDecodedHere; }

namespace {
bool songPlaying = false;
}  // namespace

void Assets::setPlaying(bool playing) { songPlaying = playing; }

bool Assets::playing() { return songPlaying; }

std::shared_ptr<Sound> Assets::getSound(const std::string& id, bool useCache) {
    if (useCache && cache.hasSound(id)) return cache.getSound(id);
    auto sound = loadListed(id, AssetType::SOUND, AssetType::SOUND, Sound::fromFile);  // empty (traced) when undecodable
    if (sound) soundsDecodedHere.push_back(id);
    if (sound && !sound->empty() && useCache) cache.setSound(id, sound);
    return sound;
}
