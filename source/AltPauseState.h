// The rare full-screen pause: accept plays the song again, back returns to the main menu.
#pragma once

#include "MusicBeatState.h"

class AltPauseState : public MusicBeatState {
public:
    AltPauseState() = default;

    void create() override;
    void update(double elapsed) override;
};
