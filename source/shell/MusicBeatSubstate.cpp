// Overlay base: the step advance before the overlay's members update.
#include "shell/MusicBeatSubstate.h"

void MusicBeatSubstate::update(double elapsed) {
    advanceSteps();
    BeatScreen::update(elapsed);
}
