// Stand-in of the story ending screen until it lands: goes straight on to the main menu.
#pragma once

#include "MusicBeatState.h"

class EndTrueSubState : public MusicBeatState {
public:
    using MusicBeatState::MusicBeatState;

    void create() override;
};
