// Offset calibration: collecting the errors and storing their mean.
#include "play/OffsetCalibration.h"

#include <numeric>

#include "core/FlxG.h"
#include "core/Trace.h"
#include "options/OptionsMenu.h"
#include "play/PlayState.h"
#include "save/FlxSave.h"
#include "shell/HelperFunctions.h"
#include "shell/LoadingState.h"
#include "shell/Paths.h"
#include "sound/FlxSoundFrontEnd.h"

void OffsetCalibration::addHit(PlayState& play, double errorMs) {
    play.hits.push_back(errorMs);
    const double mean = std::accumulate(play.hits.begin(), play.hits.end(), 0.0) / play.hits.size();
    play.offsetTest = HelperFunctions::truncateFloat(mean, 2);
}

void OffsetCalibration::finish(PlayState& play) {
    FlxG::sound.playMusic(Paths::music("freakyMenu"));
    PlayState::offsetTesting = false;
    LoadingState::loadAndSwitchState(std::make_shared<OptionsMenu>());
    if (play.hits.empty()) {
        trace("The calibration song had no hit; the offset stays as it was");
        return;
    }
    FlxG::save.set("offset", play.offsetTest);
    // On disk before anything else can happen: a run ended by closing the game keeps its result.
    if (!FlxG::save.flush(true)) trace("The calibrated offset could not be written to the save slot");
}
