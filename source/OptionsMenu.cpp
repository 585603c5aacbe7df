// Options stand-in: a title over the menu background and the way back.
#include "OptionsMenu.h"

#include "Alphabet.h"
#include "MainMenuState.h"
#include "Paths.h"
#include "core/FlxG.h"
#include "display/FlxSprite.h"

// Builds a tinted background with a centred title, then watches for back. The background is added
// before the title so that it lies behind it. When there are no controls, update() leaves the
// screen as it is.
void OptionsMenu::create() {
    auto bg = std::make_shared<FlxSprite>(0, 0, Paths::image("menuBG"));
    bg->color = 0xFF9271FD;
    add(bg);
    auto title = std::make_shared<Alphabet>(0, 0, "Options", true);
    title->screenCenter();
    add(title);
    MusicBeatState::create();
}

void OptionsMenu::update(double elapsed) {
    MusicBeatState::update(elapsed);
    if (const auto player = controls(); player && player->BACK()) FlxG::switchState(std::make_shared<MainMenuState>());
}
