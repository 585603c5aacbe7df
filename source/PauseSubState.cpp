// Pause overlay: Resume, Restart Song, Exit to menu.
#include "PauseSubState.h"

#include "ChoiceList.h"
#include "MainMenuState.h"
#include "ModchartState.h"
#include "PlayState.h"
#include "core/FlxG.h"
#include "display/FlxSprite.h"
#include "render/FlxCamera.h"
#include "render/FlxCameraFrontEnd.h"
#include "save/FlxSave.h"
#include "text/FlxText.h"

// Dims the song with a translucent sheet and lists three choices over it; update() passes the
// controls to the list, and choose() acts on the row that comes back. choose() works by row
// number, so it depends on the order of the strings given to ChoiceList in create(). Both position
// arguments are ignored.
PauseSubState::PauseSubState(double, double) {}
// Defined here, where ChoiceList is complete: the header only forward-declares it, and unique_ptr
// can't delete an incomplete type.
PauseSubState::~PauseSubState() = default;

void PauseSubState::create() {
    auto shade = std::make_shared<FlxSprite>();
    shade->makeGraphic(FlxG::width, FlxG::height, FlxColor::BLACK);
    shade->alpha = 0.6;
    shade->scrollFactor.set(0, 0);
    add(shade);
    menu_ = std::make_unique<ChoiceList>(std::vector<std::string>{"Resume", "Restart Song", "Exit to menu"}, 100, 300);
    add(menu_->text());
    const CameraList top{FlxG::cameras.list.back()};
    shade->setCameras(top);
    menu_->text()->setCameras(top);
    MusicBeatSubstate::create();
}

void PauseSubState::update(double elapsed) {
    MusicBeatSubstate::update(elapsed);
    if (const auto input = controls())
        if (const auto item = menu_->handle(*input)) choose(*item);
}

void PauseSubState::choose(int item) {
    if (item == 0) return close();
    PlayState::startTime = 0;
    if (item == 1) return FlxG::resetState();
    // Must be tested before loadRep is cleared below; leaving a replay writes these fixed values
    // over the saved settings.
    if (PlayState::loadRep) {
        FlxG::save.set("botplay", false);
        FlxG::save.set("scrollSpeed", 1);
        FlxG::save.set("downscroll", false);
    }
    PlayState::loadRep = false;
    if (PlayState::luaModchart) {
        PlayState::luaModchart->die();
        PlayState::luaModchart = nullptr;
    }
    FlxG::switchState(std::make_shared<MainMenuState>());
}
