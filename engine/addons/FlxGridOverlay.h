// Checkerboard sprites and checkerboard overlays (the chart editor's grid).
#pragma once

#include <memory>

class BitmapData;
class FlxSprite;

struct FlxGridOverlay {
    // A new sprite of width×height (−1: the game's size) in cells of two colours; with alternate,
    // each row starts one cell over.
    static std::shared_ptr<FlxSprite> create(int cellWidth, int cellHeight, int width = -1, int height = -1,
                                             bool alternate = true, int color1 = int(0xFFE7E6E6u),
                                             int color2 = int(0xFFD9D5D5u));
    // Blends a checkerboard over the sprite's pixels (−1: the sprite's frame size); returns the sprite.
    static std::shared_ptr<FlxSprite> overlay(std::shared_ptr<FlxSprite> sprite, int cellWidth, int cellHeight,
                                              int width = -1, int height = -1, bool alternate = true,
                                              int color1 = int(0x88E7E6E6u), int color2 = int(0x88D9D5D5u));
    static std::shared_ptr<BitmapData> createGrid(int cellWidth, int cellHeight, int width, int height,
                                                  bool alternate, int color1, int color2);
};
