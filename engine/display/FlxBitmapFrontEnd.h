// The graphics cache FlxG::bitmap: graphics by key, solid-colour graphics, and parsed atlas frames
// per (image, description). clearUnused() runs at state switches.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

class BitmapData;
class FlxGraphic;
class FlxAtlasFrames;

class FlxBitmapFrontEnd {
public:
    // The graphic of an image asset id, loaded and cached on first use; a missing image gives a
    // 0×0 graphic (not cached) and a trace. With unique, a fresh copy under a new key.
    std::shared_ptr<FlxGraphic> add(const std::string& id, bool unique = false,
                                    std::optional<std::string> key = std::nullopt);
    // A graphic for a bitmap (see FlxGraphic::fromBitmapData).
    std::shared_ptr<FlxGraphic> add(std::shared_ptr<BitmapData> bitmap, bool unique = false,
                                    std::optional<std::string> key = std::nullopt);
    // A solid rectangle; without unique it is shared under (width, height, colour).
    std::shared_ptr<FlxGraphic> create(int width, int height, uint32_t argb, bool unique = false,
                                       std::optional<std::string> key = std::nullopt);

    std::shared_ptr<FlxGraphic> get(const std::string& key) const;  // nullptr when absent
    bool checkCache(const std::string& key) const { return graphics_.count(key) != 0; }
    void remove(const std::string& key);
    void clearCache();   // drops every graphic and frame set
    void clearUnused();  // drops graphics no sprite uses, unless persistent or destroyOnNoUse is false
    size_t size() const { return graphics_.size(); }

    // Parsed frames cached per (graphic key, description key).
    std::shared_ptr<FlxAtlasFrames> findFrames(const std::string& graphicKey, const std::string& description) const;
    void addFrames(const std::string& graphicKey, const std::string& description,
                   std::shared_ptr<FlxAtlasFrames> frames);

private:
    std::string uniqueKey(const std::string& base);
    bool inUse(const std::string& key, const std::shared_ptr<FlxGraphic>& graphic) const;

    std::map<std::string, std::shared_ptr<FlxGraphic>> graphics_;
    std::map<std::pair<std::string, std::string>, std::shared_ptr<FlxAtlasFrames>> frames_;
    uint64_t nextKey_ = 0;
};
