// A background tile of the chart editor's grid: eight lanes by sixteen cells of a checkerboard, all
// tiles drawing one shared texture, with the section it was made for and that section's head icon.
#pragma once

#include <memory>

#include "display/FlxSprite.h"
#include "reflect/Value.h"

class SectionRender : public FlxSprite {
public:
    SectionRender(double x, double y, int gridSize, int heightInCells = 16);

    int sectionIndex = 0;                // the chart section at the tile's index when it was made
    std::shared_ptr<FlxSprite> icon;     // the head marking the section's start, left of the grid
    bool lastUpdated = false;            // the section's mustHitSection when the tile was made

    void update(double) override {}      // tiles neither animate nor move

    // The checkerboard shared by every tile of that size (black under the half-transparent cells).
    static std::shared_ptr<FlxGraphic> tileGraphic(int gridSize, int heightInCells);
};
