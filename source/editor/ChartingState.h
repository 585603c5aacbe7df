// The chart editor. For now it only hands the chart back: accept plays PlayState::SONG again.
#pragma once

#include "shell/MusicBeatState.h"

class ChartingState : public MusicBeatState {
public:
    ChartingState() = default;

    void create() override;
    void update(double elapsed) override;
};
