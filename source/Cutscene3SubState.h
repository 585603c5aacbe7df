// The transformation cutscene before the last song of the second week. For now it goes straight on
// to the song already loaded into PlayState::SONG.
#pragma once

#include "MusicBeatState.h"

class Cutscene3SubState : public MusicBeatState {
public:
    Cutscene3SubState() = default;

    void create() override;
};
