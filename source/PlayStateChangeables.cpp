// Gameplay settings snapshot.
#include "PlayStateChangeables.h"

#include "VeskEngineData.h"
#include "reflect/Value.h"

// Holds gameplay settings as plain statics that copyFromSave() fills from the dynamic save values.
// A later change to the save doesn't show here until the next copy.
bool PlayStateChangeables::useDownscroll = false;
int PlayStateChangeables::safeFrames = 0;
double PlayStateChangeables::scrollSpeed = 0.0;
bool PlayStateChangeables::botPlay = false;
bool PlayStateChangeables::Optimize = false;

void PlayStateChangeables::copyFromSave() {
    useDownscroll = Dyn::toBool(VeskEngineData::setting("downscroll"));
    safeFrames = Dyn::toInt(VeskEngineData::setting("frames"));
    scrollSpeed = Dyn::toFloat(VeskEngineData::setting("scrollSpeed"));
    botPlay = Dyn::toBool(VeskEngineData::setting("botplay"));
    Optimize = Dyn::toBool(VeskEngineData::setting("optimize"));
}

// Sets fixed values, not the saved ones; safeFrames and Optimize stay as they were.
void PlayStateChangeables::resetAfterReplay() {
    scrollSpeed = 1.0;
    botPlay = false;
    useDownscroll = false;
}
