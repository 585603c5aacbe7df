// Stand-in of the menu screen until the menus land: an empty screen the overlays can switch to.
#pragma once

#include "MusicBeatState.h"

class FreeplayState : public MusicBeatState {
public:
    using MusicBeatState::MusicBeatState;
};
