// Grid tiles: one cached checkerboard texture per tile size.
#include "editor/SectionRender.h"

#include <string>

#include "addons/FlxGridOverlay.h"
#include "core/FlxG.h"
#include "display/BitmapData.h"
#include "display/FlxBitmapFrontEnd.h"
#include "display/FlxGraphic.h"

SectionRender::SectionRender(double x, double y, int gridSize, int heightInCells) : FlxSprite(x, y) {
    // Tiles of equal size share this graphic, so drawing into one tile's pixels would change them
    // all.
    loadGraphic(tileGraphic(gridSize, heightInCells));
}

std::shared_ptr<FlxGraphic> SectionRender::tileGraphic(int gridSize, int heightInCells) {
    // Both sizes enter the key because they set the texture's dimensions: 40 px cells in 16 rows
    // give "chart-tile-40x16", 320 × 640 px.
    const std::string key = "chart-tile-" + std::to_string(gridSize) + "x" + std::to_string(heightInCells);
    if (auto cached = FlxG::bitmap.get(key)) return cached;
    auto sprite = std::make_shared<FlxSprite>();
    // Uses the key looked up above, so later calls can skip the painting.
    sprite->makeGraphic(gridSize * 8, gridSize * heightInCells, 0xFF000000, true, key);
    FlxGridOverlay::overlay(sprite, gridSize, gridSize, gridSize * 8, gridSize * heightInCells);
    return sprite->graphic();
}
