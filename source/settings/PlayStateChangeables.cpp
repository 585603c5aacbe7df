// Gameplay settings snapshot.
#include "settings/PlayStateChangeables.h"

#include "settings/VeskEngineData.h"

// Holds a song's working copy of five settings: copyFromSave() fills them through typed reads, and
// resetAfterReplay() returns three to fixed values.
bool PlayStateChangeables::useDownscroll = false;
int PlayStateChangeables::safeFrames = 0;
double PlayStateChangeables::scrollSpeed = 0.0;
bool PlayStateChangeables::botPlay = false;
bool PlayStateChangeables::Optimize = false;

void PlayStateChangeables::copyFromSave() {
    useDownscroll = VeskEngineData::get<bool>("downscroll");
    safeFrames = VeskEngineData::get<int>("frames");
    scrollSpeed = VeskEngineData::get<double>("scrollSpeed");
    botPlay = VeskEngineData::get<bool>("botplay");
    Optimize = VeskEngineData::get<bool>("optimize");
}

void PlayStateChangeables::resetAfterReplay() {
    // safeFrames and Optimize keep their values until the next copyFromSave().
    scrollSpeed = 1.0;
    botPlay = false;
    useDownscroll = false;
}
