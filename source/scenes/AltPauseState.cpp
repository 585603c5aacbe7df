// Building the rare pause screen and its two ways on.
#include "scenes/AltPauseState.h"

#include "core/FlxG.h"
#include "display/FlxSprite.h"
#include "menus/MainMenuState.h"
#include "play/PlayState.h"
#include "play/SongExit.h"
#include "settings/VeskEngineData.h"
#include "shell/Paths.h"
#include "sound/FlxSoundFrontEnd.h"

namespace {
// A button whose "selected" animation holds its blue frame, then its yellow one; it never plays on.
std::shared_ptr<FlxSprite> button(double x, double y, const char* blue, const char* yellow) {
    auto sprite = std::make_shared<FlxSprite>(x, y);
    sprite->setFrames(Paths::getSparrowAtlas("pauseAlt/pauseUI"));
    // Frame rate 0 without looping keeps the animation still, so only setCurFrame changes the
    // picture. changeThing depends on the order of these two calls: index 0 is blue, index 1
    // yellow.
    sprite->animation.addByPrefix("selected", blue, 0, false);
    sprite->animation.appendByPrefix("selected", yellow);
    sprite->animation.play("selected");
    return sprite;
}
}  // namespace

void AltPauseState::create() {
    if (FlxG::sound.music) FlxG::sound.music->stop();
    const bool smooth = VeskEngineData::get<bool>("antialiasing");

    auto background = std::make_shared<FlxSprite>(0, 0, Paths::image("pauseAlt/pauseBG"));
    background->antialiasing = smooth;
    add(background);

    auto character = std::make_shared<FlxSprite>(0, 30);
    character->setFrames(Paths::getSparrowAtlas("pauseAlt/bfLol"));
    character->animation.addByPrefix("lol", "funnyThing", 13, true);
    character->animation.play("lol");
    character->screenCenter(FlxAxes::X);
    character->antialiasing = smooth;
    add(character);

    replayButton = button(FlxG::width * 0.28, FlxG::height * 0.7, "bluereplay", "yellowreplay");
    cancelButton = button(FlxG::width * 0.58, replayButton->y, "bluecancel", "cancelyellow");
    replayButton->antialiasing = cancelButton->antialiasing = smooth;
    add(replayButton);
    add(cancelButton);

    // Must follow the creation of both buttons, which it dereferences. It also flips replaySelect,
    // so the choice highlighted on opening is the opposite of the field's value before this call.
    changeThing();
    MusicBeatState::create();
}

// With two choices, left and right both mean "the other one". Exactly one button shows yellow
// afterwards, and a button without a current animation is skipped.
void AltPauseState::changeThing() {
    replaySelect = !replaySelect;
    if (auto anim = replayButton->animation.curAnim()) anim->setCurFrame(replaySelect ? 1 : 0);
    if (auto anim = cancelButton->animation.curAnim()) anim->setCurFrame(replaySelect ? 0 : 1);
}

void AltPauseState::update(double elapsed) {
    const auto& input = controls();
    // Tested before ACCEPT, so a direction and accept pressed in the same frame confirm the newly
    // highlighted choice. Left and right together flip it only once.
    if (input && (input->LEFT_P() || input->RIGHT_P())) changeThing();
    if (input && input->ACCEPT()) {
        if (replaySelect) {
            FlxG::switchState(std::make_shared<PlayState>());
        } else {
            // A watched replay must not play back over the next song.
            SongExit::resetForMenus();
            FlxG::switchState(std::make_shared<MainMenuState>());
        }
    }
    // Runs even when a state switch was requested above.
    MusicBeatState::update(elapsed);
}
