// The week's library as current level, then the switch.
#include "shell/LoadingState.h"

#include <string>

#include "core/FlxG.h"
#include "play/PlayState.h"
#include "shell/Paths.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"

std::shared_ptr<FlxState> LoadingState::getNextState(std::shared_ptr<FlxState> target, bool stopMusic) {
    Paths::setCurrentLevel("week" + std::to_string(PlayState::storyWeek));
    if (stopMusic && FlxG::sound.music) FlxG::sound.music->stop();
    return target;
}

void LoadingState::loadAndSwitchState(std::shared_ptr<FlxState> target, bool stopMusic) {
    FlxG::switchState(getNextState(std::move(target), stopMusic));
}
