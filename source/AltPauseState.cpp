// Alternate pause screen.
#include "AltPauseState.h"

#include "LoadingState.h"
#include "MainMenuState.h"
#include "PlayState.h"
#include "core/FlxG.h"
#include "text/FlxText.h"

// Shows a centred "PAUSED" text and, after the base has updated, polls the controls. Accept is
// tested before back, so with both pressed in one frame a new PlayState is loaded. A frame without
// controls changes nothing.
void AltPauseState::create() {
    auto text = std::make_shared<FlxText>(0, FlxG::height / 2.0 - 20, FlxG::width, "PAUSED", 48);
    text->setAlignment("center");
    add(text);
    MusicBeatState::create();
}

void AltPauseState::update(double elapsed) {
    MusicBeatState::update(elapsed);
    const auto input = controls();
    if (!input) return;
    if (input->ACCEPT()) LoadingState::loadAndSwitchState(std::make_shared<PlayState>());
    else if (input->BACK()) FlxG::switchState(std::make_shared<MainMenuState>());
}
