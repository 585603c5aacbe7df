// The opening cutscene of story week 0. For now a stand-in that goes straight on to the week's
// first song, already loaded into PlayState::SONG.
#pragma once

#include "MusicBeatState.h"

class Cutscene1SubState : public MusicBeatState {
public:
    Cutscene1SubState() = default;

    void create() override;
};
