// The pause overlay over a song: resume it, restart it, or leave for the menus.
#pragma once

#include <memory>

#include "MusicBeatSubstate.h"

class ChoiceList;

class PauseSubState : public MusicBeatSubstate {
public:
    PauseSubState(double x, double y);  // the player character's screen position
    ~PauseSubState() override;

    void create() override;
    void update(double elapsed) override;

private:
    void choose(int item);
    std::unique_ptr<ChoiceList> menu_;
};
