// Checkerboard bitmaps, as new sprites or blended over existing ones.
#include "addons/FlxGridOverlay.h"

#include <algorithm>

#include "core/FlxG.h"
#include "display/BitmapData.h"
#include "display/FlxSprite.h"

// Paints two-colour cells into a fresh transparent bitmap, which create() wraps in a new sprite
// and overlay() draws onto an existing sprite's pixels. Both resolve a size of -1 before calling
// createGrid, which treats negative sizes as zero.
std::shared_ptr<BitmapData> FlxGridOverlay::createGrid(int cellWidth, int cellHeight, int width, int height,
                                                       bool alternate, int color1, int color2) {
    auto grid = std::make_shared<BitmapData>(std::max(0, width), std::max(0, height), true, 0);
    // A cell size of zero would never advance the loops below, so the bitmap is returned without
    // cells.
    if (cellWidth <= 0 || cellHeight <= 0) return grid;
    // The made bitmap's size, not the asked one: an oversized request gives an empty bitmap and no cells.
    for (int row = 0; row * cellHeight < grid->height(); ++row)
        for (int col = 0; col * cellWidth < grid->width(); ++col) {
            // With alternate, row 1 column 0 sums to 1 and takes color2, giving a checkerboard;
            // without it the row is ignored and the colours form vertical stripes.
            bool first = (col + (alternate ? row : 0)) % 2 == 0;
            grid->fillRect(col * cellWidth, row * cellHeight, cellWidth, cellHeight, uint32_t(first ? color1 : color2));
        }
    return grid;
}

std::shared_ptr<FlxSprite> FlxGridOverlay::create(int cellWidth, int cellHeight, int width, int height, bool alternate,
                                                  int color1, int color2) {
    if (width == -1) width = FlxG::width;
    if (height == -1) height = FlxG::height;
    auto sprite = std::make_shared<FlxSprite>();
    sprite->loadGraphic(createGrid(cellWidth, cellHeight, width, height, alternate, color1, color2), false, 0, 0, true);
    return sprite;
}

std::shared_ptr<FlxSprite> FlxGridOverlay::overlay(std::shared_ptr<FlxSprite> sprite, int cellWidth, int cellHeight,
                                                   int width, int height, bool alternate, int color1, int color2) {
    // A null sprite or one without pixels comes back unchanged, so callers may get null back.
    if (!sprite || !sprite->pixels()) return sprite;
    if (width == -1) width = sprite->frameWidth;
    if (height == -1) height = sprite->frameHeight;
    sprite->pixels()->draw(*createGrid(cellWidth, cellHeight, width, height, alternate, color1, color2));
    return sprite;
}
