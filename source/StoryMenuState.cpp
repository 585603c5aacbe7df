// Stand-in: the way back.
#include "StoryMenuState.h"

#include "MainMenuState.h"
#include "core/FlxG.h"

// Runs the base screen's frame first, then leaves for the main menu on BACK, provided controls()
// returned an object.
void StoryMenuState::update(double elapsed) {
    MusicBeatState::update(elapsed);
    if (const auto player = controls(); player && player->BACK()) FlxG::switchState(std::make_shared<MainMenuState>());
}

void StoryMenuState::unlockNextWeek(int week) { unlockedAfter.push_back(week); }
