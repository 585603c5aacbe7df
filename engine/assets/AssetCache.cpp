// Cache of decoded bitmaps and sounds by id.
#include "assets/AssetCache.h"

namespace {
// Uses find because operator[] would insert an empty entry for a missing id and cannot be called
// on a const map.
template <class Map>
typename Map::mapped_type lookup(const Map& map, const std::string& id) {
    const auto it = map.find(id);
    return it == map.end() ? nullptr : it->second;
}
}  // namespace

bool AssetCache::hasBitmapData(const std::string& id) const { return bitmaps_.count(id) != 0; }
std::shared_ptr<BitmapData> AssetCache::getBitmapData(const std::string& id) const { return lookup(bitmaps_, id); }
void AssetCache::setBitmapData(const std::string& id, std::shared_ptr<BitmapData> bitmap) {
    bitmaps_[id] = std::move(bitmap);
}
void AssetCache::removeBitmapData(const std::string& id) { bitmaps_.erase(id); }
void AssetCache::clearUnusedBitmaps() {
    // A count of 1 is the map's own reference. A bitmap also held by an AssetPreload counts at
    // least 2 and stays, as does one stored under two ids.
    std::erase_if(bitmaps_, [](const auto& entry) { return entry.second.use_count() == 1; });
}

bool AssetCache::hasSound(const std::string& id) const { return sounds_.count(id) != 0; }
std::shared_ptr<Sound> AssetCache::getSound(const std::string& id) const { return lookup(sounds_, id); }
void AssetCache::setSound(const std::string& id, std::shared_ptr<Sound> sound) { sounds_[id] = std::move(sound); }
void AssetCache::removeSound(const std::string& id) { sounds_.erase(id); }
// The predicate sees the cache's own pointer, so a use_count it reads includes that reference. It
// must not change this cache while the erase runs.
void AssetCache::removeSoundsIf(const std::function<bool(const std::shared_ptr<Sound>&)>& unused) {
    std::erase_if(sounds_, [&](const auto& entry) { return unused(entry.second); });
}

void AssetCache::clear() {
    bitmaps_.clear();
    sounds_.clear();
}
