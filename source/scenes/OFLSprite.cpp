// Raster copies of a display-list drawing into the sprite's own transparent graphic.
#include "scenes/OFLSprite.h"

#include "core/FlxG.h"
#include "display/BitmapData.h"
#include "display/FlxBitmapFrontEnd.h"
#include "display/FlxGraphic.h"
#include "flash/Sprite.h"
#include "math/FlxColor.h"

// Rasterises a drawing into a bitmap that copy() fills and update() refreshes twice, until
// _frameCount reaches 2. Later changes to the drawing do not show.
OFLSprite::OFLSprite(double x_, double y_, int width_, int height_, std::shared_ptr<Sprite> sprite)
    : FlxSprite(x_, y_), flSprite(std::move(sprite)) {
    makeGraphic(width_, height_, FlxColor::TRANSPARENT, true);
    copy();
}

void OFLSprite::update(double) {
    if (_frameCount == 2) return;
    copy();
    ++_frameCount;
}

void OFLSprite::destroy() {
    // Must come before the base destroy(), while graphic() can still supply the cache key.
    if (graphic()) FlxG::bitmap.remove(graphic()->key);
    FlxSprite::destroy();
}

void OFLSprite::copy() {
    if (auto bitmap = pixels(); bitmap && flSprite) bitmap->draw(*flSprite);
}
