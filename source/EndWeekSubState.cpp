// Stand-in: the main menu follows at once.
#include "EndWeekSubState.h"

#include "MainMenuState.h"
#include "core/FlxG.h"

void EndWeekSubState::create() {
    MusicBeatState::create();
    FlxG::switchState(std::make_shared<MainMenuState>());
}
