// A bitmap held by key in the graphics cache (FlxG::bitmap); sprites share it and its texture.
#pragma once

#include <memory>
#include <optional>
#include <string>

class BitmapData;
class Texture;

class FlxGraphic {
public:
    FlxGraphic(std::string key, std::shared_ptr<BitmapData> bitmap, bool unique);

    // Makes a graphic for the bitmap and enters it in the cache. Without unique, a cached graphic
    // of the same bitmap (or of the same key) is returned instead.
    static std::shared_ptr<FlxGraphic> fromBitmapData(std::shared_ptr<BitmapData> bitmap, bool unique = false,
                                                      std::optional<std::string> key = std::nullopt);

    const std::string key;
    std::shared_ptr<BitmapData> bitmap;  // never null (0×0 when the image was missing)
    const bool unique;
    bool persist = false;        // kept in the cache across state switches
    bool destroyOnNoUse = true;  // false: kept even while no sprite uses it

    int width() const;   // px
    int height() const;  // px
    std::shared_ptr<Texture> texture();  // main thread only
};
