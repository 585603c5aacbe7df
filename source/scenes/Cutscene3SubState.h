// Zarn's transformation between the second week's "Gravity" and "Singularity": 28 s of glitches,
// magenta washes, camera shakes and a white-out on a camera of its own, then "Singularity" (or sooner,
// on ACCEPT).
#pragma once

#include <memory>

#include "scenes/StoryCutscene.h"

class FlxCamera;

class Cutscene3SubState : public StoryCutscene {
public:
    using StoryCutscene::StoryCutscene;

    void create() override;

    std::shared_ptr<FlxCamera> camGame;  // every layer draws on it; the shakes act on it

    // The layers, bottom to top (the hint is the base's skipHint, on top of them).
    std::shared_ptr<FlxSprite> tint, transformation, darkShape, particles, white;
};
