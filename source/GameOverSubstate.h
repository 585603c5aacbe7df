// The overlay of a lost song: accept retries it, back leaves for the menus.
#pragma once

#include "MusicBeatSubstate.h"

class GameOverSubstate : public MusicBeatSubstate {
public:
    GameOverSubstate(double x, double y);  // the player character's screen position

    void create() override;
    void update(double elapsed) override;
};
