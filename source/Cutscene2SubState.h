// The opening cutscene of story week 1. For now a stand-in that goes straight on to the week's
// first song, already loaded into PlayState::SONG.
#pragma once

#include "MusicBeatState.h"

class Cutscene2SubState : public MusicBeatState {
public:
    Cutscene2SubState() = default;

    void create() override;
};
