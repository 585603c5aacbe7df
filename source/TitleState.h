// The title screen. For now a plain stand-in that the caching screen hands over to: the logo and
// the game's name on the beat-aware base; accept opens the free-play list.
#pragma once

#include "MusicBeatState.h"

class TitleState : public MusicBeatState {
public:
    using MusicBeatState::MusicBeatState;

    void create() override;
    void update(double elapsed) override;  // accept opens the free-play list
};
