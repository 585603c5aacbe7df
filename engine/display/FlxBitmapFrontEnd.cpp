// The graphics cache: graphics by key, shared solid rectangles, atlas frames per (image, description).
#include "display/FlxBitmapFrontEnd.h"

#include <cstdio>

#include "animation/FlxAtlasFrames.h"
#include "core/FlxG.h"
#include "assets/Assets.h"
#include "display/BitmapData.h"
#include "display/FlxGraphic.h"

// Keeps one shared graphic per key and, beside it, the parsed frame sets under (graphic key,
// description). The add and create calls look in the cache first unless a unique graphic is
// wanted, and store what they make. Dropping a graphic also drops its frame sets, which could
// otherwise keep it alive through their parent. clearUnused decides by reference counts, so extra
// shared pointers kept inside the cache would have to be counted in inUse.
static FlxBitmapFrontEnd bitmapInstance;
FlxBitmapFrontEnd& FlxG::bitmap = bitmapInstance;

std::string FlxBitmapFrontEnd::uniqueKey(const std::string& base) {
    std::string key;
    // The counter never goes back, not even in clearCache, so generated numbers are not reused.
    // The loop skips a name that a caller has already taken: "hero#0" leads to "hero#1".
    do key = base + "#" + std::to_string(nextKey_++);
    while (graphics_.count(key));
    return key;
}

std::shared_ptr<FlxGraphic> FlxBitmapFrontEnd::add(const std::string& id, bool unique, std::optional<std::string> key) {
    std::string wanted = key.value_or(id);
    if (!unique)
        if (auto cached = get(wanted)) return cached;
    auto bitmap = Assets::getBitmapData(id);  // traces a missing id
    // As the empty graphic is not stored, the next call for this id tries to load it again.
    if (!bitmap) return std::make_shared<FlxGraphic>(wanted, nullptr, unique);  // 0×0, not cached
    if (unique && graphics_.count(wanted)) wanted = uniqueKey(wanted);
    auto graphic = std::make_shared<FlxGraphic>(wanted, std::move(bitmap), unique);
    graphics_[wanted] = graphic;
    return graphic;
}

std::shared_ptr<FlxGraphic> FlxBitmapFrontEnd::add(std::shared_ptr<BitmapData> bitmap, bool unique,
                                                   std::optional<std::string> key) {
    if (!unique) {
        if (key)
            if (auto cached = get(*key)) return cached;
        // The search compares pointers, not pixels. A match is returned even if it is stored under
        // a key other than the one requested.
        for (auto& [k, graphic] : graphics_)
            if (bitmap && graphic->bitmap == bitmap) return graphic;
    }
    std::string wanted = key ? *key : uniqueKey("bitmap");
    // Only a unique request with an explicit key can find it taken here; a shared one has already
    // returned.
    if (graphics_.count(wanted)) wanted = uniqueKey(wanted);
    auto graphic = std::make_shared<FlxGraphic>(wanted, std::move(bitmap), unique);
    graphics_[wanted] = graphic;
    return graphic;
}

std::shared_ptr<FlxGraphic> FlxBitmapFrontEnd::create(int width, int height, uint32_t argb, bool unique,
                                                      std::optional<std::string> key) {
    char shared[64];
    // A 10x20 opaque green rectangle gets "makeGraphic:10x20:FF00FF00". An explicit key replaces
    // this name, and then a cached graphic is returned whatever its size or colour.
    std::snprintf(shared, sizeof shared, "makeGraphic:%dx%d:%08X", width, height, unsigned(argb));
    std::string wanted = key.value_or(shared);
    if (!unique)
        if (auto cached = get(wanted)) return cached;
    if (graphics_.count(wanted)) wanted = uniqueKey(wanted);
    auto graphic = std::make_shared<FlxGraphic>(wanted, std::make_shared<BitmapData>(width, height, true, argb), unique);
    graphics_[wanted] = graphic;
    return graphic;
}

std::shared_ptr<FlxGraphic> FlxBitmapFrontEnd::get(const std::string& key) const {
    auto it = graphics_.find(key);
    return it == graphics_.end() ? nullptr : it->second;
}

void FlxBitmapFrontEnd::remove(const std::string& key) {
    graphics_.erase(key);
    // All descriptions of the image go with it, so a later graphic under the same key cannot pick
    // up old frames.
    std::erase_if(frames_, [&](const auto& entry) { return entry.first.first == key; });
}

void FlxBitmapFrontEnd::clearCache() {
    graphics_.clear();
    frames_.clear();
}

// A graphic is in use when someone besides the cache (and its cached frame sets) holds it,
// or holds one of its cached frame sets.
bool FlxBitmapFrontEnd::inUse(const std::string& key, const std::shared_ptr<FlxGraphic>& graphic) const {
    // Starts with the reference in graphics_; each cached frame set whose parent is this graphic
    // adds one. With two such sets the cache accounts for 3, so a count of 4 means an outside
    // holder.
    long cacheRefs = 1;
    for (const auto& [k, frames] : frames_) {
        if (k.first != key) continue;
        if (frames.use_count() > 1) return true;
        if (frames->parent == graphic) ++cacheRefs;
    }
    return graphic.use_count() > cacheRefs;
}

void FlxBitmapFrontEnd::clearUnused() {
    for (auto it = graphics_.begin(); it != graphics_.end();) {
        const auto& [key, graphic] = *it;
        if (graphic->persist || !graphic->destroyOnNoUse || inUse(key, graphic)) {
            ++it;
            continue;
        }
        // Copied because key refers into the map entry that the erase destroys.
        std::string dropped = key;
        it = graphics_.erase(it);
        std::erase_if(frames_, [&](const auto& entry) { return entry.first.first == dropped; });
    }
}

std::shared_ptr<FlxAtlasFrames> FlxBitmapFrontEnd::findFrames(const std::string& graphicKey,
                                                              const std::string& description) const {
    auto it = frames_.find({graphicKey, description});
    return it == frames_.end() ? nullptr : it->second;
}

void FlxBitmapFrontEnd::addFrames(const std::string& graphicKey, const std::string& description,
                                  std::shared_ptr<FlxAtlasFrames> frames) {
    // Frames without a cached graphic are ignored, since clearUnused finds frame sets only through
    // their graphic.
    if (graphics_.count(graphicKey)) frames_[{graphicKey, description}] = std::move(frames);
}
