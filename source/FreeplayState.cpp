// Stand-in: the way back.
#include "FreeplayState.h"

#include "MainMenuState.h"
#include "core/FlxG.h"

void FreeplayState::update(double elapsed) {
    MusicBeatState::update(elapsed);
    if (const auto player = controls(); player && player->BACK()) FlxG::switchState(std::make_shared<MainMenuState>());
}
