// What the engine holds at a moment, for leak checks: engine objects and textures in memory, cached
// graphics, listed sounds, pending timers and running tweens. Taken at the same point of a repeated
// walk through the screens, the counts must stay level.
#pragma once

#include <string>

struct EngineCounts {
    long objects = 0;   // FlxBasic instances in memory (sprites, texts, groups, states, cameras)
    long textures = 0;  // Texture instances in memory (images, glyph atlases, render targets)
    long graphics = 0;  // graphics in the cache FlxG::bitmap
    long sounds = 0;    // members of FlxG::sound.list (the music is not listed)
    long timers = 0;    // timers waiting in FlxTimer::globalManager
    long tweens = 0;    // tweens in FlxTween::globalManager

    static EngineCounts now();

    bool operator==(const EngineCounts&) const = default;
    // "objects 812, textures 40, graphics 31, sounds 2, timers 1, tweens 4"
    std::string toString() const;
};
