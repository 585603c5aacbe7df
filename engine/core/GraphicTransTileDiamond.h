// The built-in 32×32 diamond tile of the transitions: a white diamond on transparent pixels,
// entered in the graphics cache under its own key and kept across switches.
#pragma once

#include <memory>
#include <string>

class BitmapData;
class FlxGraphic;

struct GraphicTransTileDiamond {
    static inline const std::string key = "GraphicTransTileDiamond";
    static constexpr int size = 32;  // px

    static std::shared_ptr<BitmapData> bitmapData();  // a fresh copy of the pixels
    static std::shared_ptr<FlxGraphic> graphic();     // the cached, persistent graphic
};
