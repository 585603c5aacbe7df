// One week title of the story menu: the week's title image, gliding toward its row (480 px for the
// selected week, 120 px per row from it) and flashing cyan once its week is chosen.
#pragma once

#include <memory>

#include "display/FlxTypedSpriteGroup.h"

class MenuItem : public FlxTypedSpriteGroup<FlxSprite> {
public:
    MenuItem(double x, double y, int weekNum = 0);

    double targetY = 0;  // rows from the selected week
    std::shared_ptr<FlxSprite> week;
    int flashingInt = 0;    // updates since flashing began
    bool isFlashing = false;
    int fakeFramerate = 1;  // updates per flash cycle, from the frame time at construction; at least 1

    void startFlashing() { isFlashing = true; }
    void update(double elapsed) override;

    static constexpr int flashColor = static_cast<int>(0xFF33FFFFu);  // cyan tint
};
