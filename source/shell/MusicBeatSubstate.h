// Base of the pause and game-over overlays: counts steps and beats like a full screen, from the
// last tempo entry strictly before the song position; no decimal beat, rainbow or cap.
#pragma once

#include <memory>

#include "core/FlxSubState.h"
#include "shell/BeatScreen.h"

class MusicBeatSubstate : public BeatScreen<FlxSubState, true> {
public:
    MusicBeatSubstate() : BeatScreen(0x00000000) {}

    void update(double elapsed) override;
};
