// The week's library as current level, then the switch; a song screen's pictures decoded first.
#include "shell/LoadingState.h"

#include <string>

#include "assets/ImagePreload.h"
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
    auto next = getNextState(std::move(target), stopMusic);
    if (std::dynamic_pointer_cast<PlayState>(next)) decodeAhead(*next, PlayState::setUpImages());
    FlxG::switchState(std::move(next));
}

// The current screen keeps running while a loader decodes; the switch waits until every picture is
// cached, so the new screen's set-up decodes none of them on the main thread.
void LoadingState::decodeAhead(FlxState& target, std::vector<std::string> images) {
    auto preload = std::make_shared<ImagePreload>(std::move(images));
    target.startWhen([preload] { return preload->ready(); });
}
