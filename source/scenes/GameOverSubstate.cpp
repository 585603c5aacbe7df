// Falling, looping, retrying or leaving after a lost song.
#include "scenes/GameOverSubstate.h"

#include "characters/Boyfriend.h"
#include "core/FlxG.h"
#include "display/FlxObject.h"
#include "menus/FreeplayState.h"
#include "menus/StoryMenuState.h"
#include "play/PlayState.h"
#include "render/FlxCamera.h"
#include "rhythm/Conductor.h"
#include "rhythm/Record.h"
#include "shell/LoadingState.h"
#include "shell/Paths.h"
#include "sound/FlxSoundFrontEnd.h"
#include "tween/FlxTimer.h"

namespace {
// Runs the lost-song overlay as a chain of animations driven by the music. The constructor resets
// the conductor and camera and plays "firstDeath"; update() watches that animation, starts the
// loop music when it finishes and sets startVibin. From then on the music's time feeds
// Conductor::songPosition, and beatHit() replays "deathLoop" until endBullshit() sets isEnding.
constexpr int cameraCueFrame = 12;  // of "firstDeath": the camera starts to follow the fallen character
}

// Player names other than "bf-pixel" fall back to "bf", so "bf-car", for example, also falls as
// "bf".
std::string GameOverSubstate::deadCharacterFor(const std::string& player) {
    return player == "bf-pixel" ? "bf-pixel-dead" : "bf";
}

GameOverSubstate::GameOverSubstate(double x, double y) {
    const std::string player = Dyn::toString(Record::get(PlayState::SONG, "player1"));
    if (player == "bf-pixel") stageSuffix = "-pixel";
    Conductor::songPosition = 0;

    bf = std::make_shared<Boyfriend>(x, y, deadCharacterFor(player));
    add(bf);
    const FlxPoint middle = bf->getGraphicMidpoint();
    camFollow = std::make_shared<FlxObject>(middle.x, middle.y, 1, 1);
    add(camFollow);

    FlxG::sound.play(Paths::sound("qvt_loss_sfx" + stageSuffix));
    // At 100 BPM a beat lasts 60 / 100 = 0.6 s, which is the interval between replays of
    // "deathLoop".
    Conductor::changeBPM(100);
    FlxG::camera->scroll.set(0, 0);
    // Drops the gameplay camera's target, so the view holds still until the cue frame hands it
    // camFollow.
    FlxG::camera->follow(nullptr);
    bf->playAnim("firstDeath");
}

void GameOverSubstate::update(double elapsed) {
    MusicBeatSubstate::update(elapsed);

    const auto& input = controls();
    if (input && input->ACCEPT()) endBullshit();
    if (input && input->BACK()) {
        if (FlxG::sound.music) FlxG::sound.music->stop();
        if (PlayState::isStoryMode) FlxG::switchState(std::make_shared<StoryMenuState>());
        else FlxG::switchState(std::make_shared<FreeplayState>());
        PlayState::loadRep = false;
    }

    const auto& fall = bf->animation.curAnim();
    if (fall && fall->name == "firstDeath") {
        if (fall->curFrame() == cameraCueFrame) FlxG::camera->follow(camFollow, FlxCameraFollowStyle::LOCKON, 0.01);
        if (fall->finished) {
            FlxG::sound.playMusic(Paths::music("gameOver" + stageSuffix));
            startVibin = true;
        }
    }

    // Takes the position from the music itself rather than adding up elapsed, so the beats cannot
    // drift away from what is heard.
    if (FlxG::sound.music && FlxG::sound.music->playing()) Conductor::songPosition = FlxG::sound.music->time();
}

void GameOverSubstate::beatHit() {
    MusicBeatSubstate::beatHit();
    if (startVibin && !isEnding) bf->playAnim("deathLoop", true);
}

void GameOverSubstate::endBullshit() {
    // Makes a second ACCEPT harmless: without it the confirm animation, sound and timer would
    // start again.
    if (isEnding) return;
    PlayState::startTime = 0;
    isEnding = true;
    bf->playAnim("deathConfirm", true);
    if (FlxG::sound.music) FlxG::sound.music->stop();
    FlxG::sound.play(Paths::music("gameOverEnd" + stageSuffix));
    // The new song loads about 0.7 + 2 = 2.7 s after ACCEPT. Neither callback captures the
    // overlay, so they do not depend on it still existing.
    std::make_shared<FlxTimer>()->start(retryWaitS, [](FlxTimer&) {
        FlxG::camera->fade(int(0xFF000000u), retryFadeS, false,
                           [] { LoadingState::loadAndSwitchState(std::make_shared<PlayState>()); });
    });
}
