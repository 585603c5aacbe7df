// Week title: the frame-rate-scaled glide and the flash cycle.
#include "menus/MenuItem.h"

#include <cmath>
#include <string>

#include "core/FlxG.h"
#include "settings/VeskEngineData.h"
#include "shell/Paths.h"

MenuItem::MenuItem(double x, double y, int weekNum) : FlxTypedSpriteGroup<FlxSprite>(x, y) {
    // A tenth of the update rate, rounded; before the first update the configured rate stands in.
    const double rate = FlxG::elapsed > 0 ? 1 / FlxG::elapsed : FlxG::updateFramerate;
    fakeFramerate = std::max(1, static_cast<int>(std::floor(rate / 10 + 0.5)));
    week = std::make_shared<FlxSprite>();
    week->loadGraphic(Paths::image("storymenu/week" + std::to_string(weekNum)));
    add(week);
}

void MenuItem::update(double elapsed) {
    FlxTypedSpriteGroup<FlxSprite>::update(elapsed);
    const double step = 0.17 * (60 / VeskEngineData::get<double>("fpsCap"));
    setPosition(x, y + ((targetY * 120 + 480) - y) * step);
    if (isFlashing) ++flashingInt;
    if (flashingInt % fakeFramerate >= static_cast<int>(std::floor(fakeFramerate * 0.5))) week->color = flashColor;
    else if (VeskEngineData::get<bool>("flashing")) week->color = static_cast<int>(0xFFFFFFFFu);
}
