// The options screen. For now a stand-in that names itself; BACK returns to the main menu.
#pragma once

#include "MusicBeatState.h"

class OptionsMenu : public MusicBeatState {
public:
    using MusicBeatState::MusicBeatState;

    void create() override;
    void update(double elapsed) override;
};
