// How a screen transition looks: "fade" sweeps a band of colour with a soft edge across region
// in direction over duration (s). tileData is kept but not drawn by "fade".
#pragma once

#include <string>

#include "math/FlxPoint.h"
#include "math/FlxRect.h"

struct TransitionTileData {
    std::string asset;
    int width = 32;
    int height = 32;
};

struct TransitionData {
    std::string type = "fade";
    int color = static_cast<int>(0xFF000000u);  // ARGB
    double duration = 1;                        // s
    FlxPoint direction;                         // (0, 0): the band fades in place
    TransitionTileData tileData;
    FlxRect region;                             // empty: the whole game area

    TransitionData(std::string type = "fade", int color = static_cast<int>(0xFF000000u), double duration = 1,
                   FlxPoint direction = FlxPoint(0, 0), TransitionTileData tileData = {}, FlxRect region = {})
        : type(std::move(type)), color(color), duration(duration), direction(direction),
          tileData(std::move(tileData)), region(region) {}
};
