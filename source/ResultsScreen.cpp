// Results overlay.
#include "ResultsScreen.h"

#include "Controls.h"
#include "FreeplayState.h"
#include "HelperFunctions.h"
#include "PlayState.h"
#include "PlayerSettings.h"
#include "StoryMenuState.h"
#include "core/FlxG.h"
#include "display/FlxSprite.h"
#include "render/FlxCamera.h"
#include "render/FlxCameraFrontEnd.h"
#include "sys/Std.h"
#include "text/FlxText.h"

// Lays a translucent sheet and one block of text over the finished song on the last camera, then
// leaves on accept. The text is built once in create() from PlayState's statics and its instance,
// so later changes to the counters don't show. Story mode decides the heading, which miss count is
// printed and which menu follows.
void ResultsScreen::create() {
    // May be null, in which case score and accuracy print as 0; the local copy keeps the screen
    // alive while the text is built.
    const auto play = PlayState::instance;
    const CameraList top{FlxG::cameras.list.back()};
    auto shade = std::make_shared<FlxSprite>();
    shade->makeGraphic(FlxG::width, FlxG::height, FlxColor::BLACK);
    shade->alpha = 0.7;
    shade->scrollFactor.set(0, 0);
    shade->setCameras(top);
    add(shade);
    const std::string lines =
        std::string(PlayState::isStoryMode ? "Week cleared!" : "Song cleared!") + "\n\nSicks - " +
        std::to_string(PlayState::sicks) + "\nGoods - " + std::to_string(PlayState::goods) + "\nBads - " +
        std::to_string(PlayState::bads) + "\nMisses - " +
        std::to_string(PlayState::isStoryMode ? PlayState::campaignMisses : PlayState::misses) +
        "\nHighest combo - " + std::to_string(PlayState::highestCombo) + "\nScore - " +
        std::to_string(play ? play->songScore : 0) + "\nAccuracy - " +
        Std::string(HelperFunctions::truncateFloat(play ? play->accuracy : 0, 2)) + "%\n\nPress ENTER to continue.";
    auto text = std::make_shared<FlxText>(20, 20, 0, lines, 28);
    text->scrollFactor.set(0, 0);
    text->setCameras(top);
    add(text);
    FlxSubState::create();
}

void ResultsScreen::update(double elapsed) {
    FlxSubState::update(elapsed);
    const auto& player = PlayerSettings::player1;
    // The base here is FlxSubState, so the player is read directly; without one the overlay simply
    // stays open.
    if (!player || !player->controls->ACCEPT()) return;
    if (PlayState::isStoryMode) FlxG::switchState(std::make_shared<StoryMenuState>());
    else FlxG::switchState(std::make_shared<FreeplayState>());
}
