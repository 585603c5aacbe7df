// Chart editor stand-in.
#include "editor/ChartingState.h"

#include "core/FlxG.h"
#include "play/PlayState.h"
#include "shell/LoadingState.h"
#include "text/FlxText.h"

void ChartingState::create() {
    auto text = std::make_shared<FlxText>(0, FlxG::height / 2.0 - 20, FlxG::width, "CHART EDITOR", 32);
    text->setAlignment("center");
    add(text);
    MusicBeatState::create();
}

void ChartingState::update(double elapsed) {
    MusicBeatState::update(elapsed);
    if (const auto input = controls(); input && input->ACCEPT())
        LoadingState::loadAndSwitchState(std::make_shared<PlayState>());
}
