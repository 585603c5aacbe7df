// Main menu stand-in.
#include "MainMenuState.h"

#include "FreeplayState.h"
#include "core/FlxG.h"
#include "text/FlxText.h"

void MainMenuState::create() {
    auto text = std::make_shared<FlxText>(0, FlxG::height / 2.0 - 20, FlxG::width, "MAIN MENU", 32);
    text->setAlignment("center");
    add(text);
    MusicBeatState::create();
}

void MainMenuState::update(double elapsed) {
    MusicBeatState::update(elapsed);
    if (const auto input = controls(); input && input->ACCEPT()) FlxG::switchState(std::make_shared<FreeplayState>());
}
