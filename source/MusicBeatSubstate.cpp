// Overlay base: the step advance before the overlay's members update.
#include "MusicBeatSubstate.h"

#include "PlayerSettings.h"

std::shared_ptr<Controls> MusicBeatSubstate::controls() const { return PlayerSettings::player1->controls; }

void MusicBeatSubstate::update(double elapsed) {
    advanceSteps();
    BeatScreen::update(elapsed);
}
