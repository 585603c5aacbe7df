// Stand-in until the screen is built: BACK returns to the main menu.
#pragma once

#include "MusicBeatState.h"

class FreeplayState : public MusicBeatState {
public:
    using MusicBeatState::MusicBeatState;

    void update(double elapsed) override;
};
