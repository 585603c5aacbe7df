// Rasterising the diamond tile and entering it in the graphics cache.
#include "core/GraphicTransTileDiamond.h"

#include <cstdlib>

#include "core/FlxG.h"
#include "display/BitmapData.h"
#include "display/FlxBitmapFrontEnd.h"
#include "display/FlxGraphic.h"

std::shared_ptr<BitmapData> GraphicTransTileDiamond::bitmapData() {
    auto bitmap = std::make_shared<BitmapData>(size, size, true, 0x00000000u);
    // Distances are taken from pixel centres. With half = 16, row 0 at x = 15 gives 0.5 + 15.5 =
    // 16 and is white, while x = 14 gives 17 and stays transparent.
    const double half = size / 2.0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (std::abs(x + 0.5 - half) + std::abs(y + 0.5 - half) <= half) bitmap->setPixel32(x, y, 0xFFFFFFFFu);
    return bitmap;
}

std::shared_ptr<FlxGraphic> GraphicTransTileDiamond::graphic() {
    // Rasterises only when the cache has no entry under the key.
    if (auto cached = FlxG::bitmap.get(key)) return cached;
    auto made = FlxGraphic::fromBitmapData(bitmapData(), false, key);
    made->persist = true;
    made->destroyOnNoUse = false;
    return made;
}
