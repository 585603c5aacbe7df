// A character's face from the 150×150 icon grid: one animation per key (normal face, losing face),
// or the separate StepMania image; it can follow another sprite, as in the free-play list.
#pragma once

#include <memory>
#include <string>

#include "display/FlxSprite.h"

class HealthIcon : public FlxSprite {
public:
    static constexpr int CELL = 150;  // px, side of a grid cell

    explicit HealthIcon(const std::string& character = "bf", bool isPlayer = false);

    std::shared_ptr<FlxSprite> sprTracker;  // followed when set: placed just right of it, 30 px higher

    void update(double elapsed) override;
};
