// Game-over overlay: retry or leave.
#include "GameOverSubstate.h"

#include "FreeplayState.h"
#include "LoadingState.h"
#include "PlayState.h"
#include "StoryMenuState.h"
#include "core/FlxG.h"
#include "render/FlxCamera.h"
#include "render/FlxCameraFrontEnd.h"
#include "text/FlxText.h"

// Puts a "GAME OVER" text over the lost song and waits for accept or back. The text has no scroll
// and is drawn on the last camera in the list, so it stays in place wherever the song's view has
// moved. Both position arguments are ignored.
GameOverSubstate::GameOverSubstate(double, double) {}

void GameOverSubstate::create() {
    auto text = std::make_shared<FlxText>(0, FlxG::height / 2.0 - 40, FlxG::width, "GAME OVER", 64);
    text->setAlignment("center");
    text->scrollFactor.set(0, 0);
    text->setCameras(CameraList{FlxG::cameras.list.back()});
    add(text);
    MusicBeatSubstate::create();
}

void GameOverSubstate::update(double elapsed) {
    MusicBeatSubstate::update(elapsed);
    const auto input = controls();
    if (!input) return;
    if (input->ACCEPT()) {
        PlayState::startTime = 0;
        LoadingState::loadAndSwitchState(std::make_shared<PlayState>());
    } else if (input->BACK()) {
        // Leaving ends replay playback; a retry keeps the flag, so a replay is still marked as
        // one.
        PlayState::loadRep = false;
        if (PlayState::isStoryMode) FlxG::switchState(std::make_shared<StoryMenuState>());
        else FlxG::switchState(std::make_shared<FreeplayState>());
    }
}
