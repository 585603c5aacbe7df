// Short sounds from a recipe of tones and noise bursts (menu clicks, hits, misses, stage effects).
#pragma once

#include "AssetDescription.h"
#include "SampleBuffer.h"

namespace assetgen {

class SoundRecipe {
public:
    // {"length": s, "tones": [Tone members], "noises": [Noise members], "peak": 0..1}
    static SampleBuffer render(const Json& entry);
};

}  // namespace assetgen
