// Stand-in: the main menu follows at once.
#include "EndTrueSubState.h"

#include "MainMenuState.h"
#include "core/FlxG.h"

void EndTrueSubState::create() {
    MusicBeatState::create();
    FlxG::switchState(std::make_shared<MainMenuState>());
}
