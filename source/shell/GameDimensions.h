// The nominal game size in game pixels.
#pragma once

struct GameDimensions {
    static constexpr int width = 1280;
    static constexpr int height = 720;
};
