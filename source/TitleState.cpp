// Title screen stand-in.
#include "TitleState.h"

#include "FreeplayState.h"
#include "Highscore.h"
#include "Paths.h"
#include "core/FlxG.h"
#include "display/FlxSprite.h"
#include "text/FlxText.h"

// Loads the saved scores, builds a centred logo with the game's name near the bottom edge, and
// then waits for accept.
void TitleState::create() {
    MusicBeatState::create();
    Highscore::load();  // the menus that follow show the stored results
    auto logo = std::make_shared<FlxSprite>();
    logo->loadGraphic(Paths::image("SickZarnLogo"));
    logo->antialiasing = true;
    // Centring uses the sprite's size, so it has to come after loadGraphic.
    logo->screenCenter();
    add(logo);

    // The field is as wide as the screen, so centred text lands mid-screen.
    auto title = std::make_shared<FlxText>(0, FlxG::height - 120, FlxG::width, "Quavertide: Vs Zarn", 32);
    title->setAlignment("center");
    add(title);
}

void TitleState::update(double elapsed) {
    MusicBeatState::update(elapsed);
    if (const auto input = controls(); input && input->ACCEPT()) FlxG::switchState(std::make_shared<FreeplayState>());
}
