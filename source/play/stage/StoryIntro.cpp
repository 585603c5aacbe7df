// Story openings. The intros' timers and tweens hold the screen weakly: a screen switched away from
// mid-intro leaves them nothing to do.
#include "play/stage/StoryIntro.h"

#include "animation/FlxAtlasFrames.h"
#include "characters/Character.h"
#include "core/FlxG.h"
#include "display/FlxGraphic.h"
#include "display/FlxSprite.h"
#include "math/FlxColor.h"
#include "play/PlayState.h"
#include "render/FlxCamera.h"
#include "rhythm/Record.h"
#include "scenes/DialogueBox.h"
#include "shell/Paths.h"
#include "sound/FlxSoundFrontEnd.h"
#include "sys/StringTools.h"
#include "tween/FlxEase.h"
#include "tween/FlxTimer.h"
#include "tween/FlxTween.h"

namespace {

constexpr int senpaiRed = static_cast<int>(0xFFFF1B31u);

// A solid cover pinned to the screen.
std::shared_ptr<FlxSprite> cover(double x, double y, int widths, int color) {
    auto sprite = std::make_shared<FlxSprite>(x, y);
    sprite->makeGraphic(FlxG::width * widths, FlxG::height * widths, color);
    sprite->scrollFactor.set(0, 0);
    return sprite;
}

using Screen = std::weak_ptr<FlxBasic>;
Screen weak(PlayState& play) { return play.shared_from_this(); }
PlayState* alive(const Screen& screen, std::shared_ptr<FlxBasic>& hold) {
    hold = screen.lock();
    return static_cast<PlayState*>(hold.get());
}

// The chart's title as an intro key: spaces to "-", lower case (no folder-name shortenings).
std::string introKey() {
    return StringTools::toLowerCase(StringTools::replace(Dyn::toString(Record::get(PlayState::SONG, "song")), " ", "-"));
}

void playSound(const char* name) { FlxG::sound.play(Paths::sound(name)); }

// Hands over to the box (a cutscene until its last line starts the countdown), or starts the countdown.
void handOver(PlayState& play, const std::shared_ptr<DialogueBox>& box) {
    if (box) {
        play.inCutscene = true;
        play.add(box);
    } else {
        play.startCountdown();
    }
}

void centreCameraOnFollow(PlayState& play) { FlxG::camera->focusOn(play.camFollow->getMidpoint()); }

}  // namespace

void StoryIntro::open(PlayState& play) {
    if (!PlayState::isStoryMode) return play.startCountdown();
    const std::string key = introKey();
    const auto& box = play.dialogueBox;
    if (key == "asteroids") {
        playSound("Holocrowd");
        spaceIntro(play, box);
    } else if (key == "event-horizon") {
        eventHorizon(play);
    } else if (key == "gravity" || key == "singularity" || key == "ultraviolet") {
        spaceIntro(play, box);
    } else if (key == "roses") {
        playSound("ANGRY");
        schoolIntro(play, box);
    } else if (key == "senpai" || key == "thorns") {
        schoolIntro(play, box);
    } else if (key == "weightless") {
        playSound("Holocheer");
        spaceIntro(play, box);
    } else if (key == "winter-horrorland") {
        winterHorrorland(play);
    } else {
        play.startCountdown();
    }
}

// The black screen fades in seven steps of 0.3 s (2.1 s, shown or not); "roses" shows no cover and
// "thorns" a red one, which stays for the senpai sequence.
void StoryIntro::schoolIntro(PlayState& play, std::shared_ptr<DialogueBox> box) {
    auto black = cover(-100, -100, 2, FlxColor::BLACK);
    play.add(black);
    auto red = cover(-100, -100, 2, senpaiRed);
    auto senpai = std::make_shared<FlxSprite>();
    senpai->setFrames(Paths::getSparrowAtlas("weeb/senpaiCrazy"));
    senpai->animation.addByPrefix("idle", "Senpai Pre Explosion", 24, false);
    senpai->setGraphicSize(static_cast<int>(senpai->width * 6));
    senpai->scrollFactor.set(0, 0);
    senpai->updateHitbox();
    senpai->screenCenter();
    if (senpai->graphic()) senpai->graphic()->texture();
    const std::string key = introKey();
    if (key == "roses" || key == "thorns") {
        play.remove(black);
        if (key == "thorns") play.add(red);
    }
    std::make_shared<FlxTimer>()->start(schoolStepS, [screen = weak(play), black, red, senpai, box, key](FlxTimer& timer) {
        std::shared_ptr<FlxBasic> hold;
        PlayState* play = alive(screen, hold);
        if (!play) return;
        black->setAlpha(black->alpha - 0.15);
        if (black->alpha > 0) return timer.reset(schoolStepS);
        if (box && key == "thorns") {
            play->inCutscene = true;
            senpaiDies(*play, box, senpai, red);
        } else {
            if (!box) play->remove(red);  // the countdown starts without the box: the red cover goes too
            handOver(*play, box);
        }
        play->remove(black);
    });
}

// The crazed senpai fades in over the red screen (seven steps of 0.3 s), explodes with its sound, the
// picture fades to white 3.2 s into the sound, and once the sound has ended the box appears.
void StoryIntro::senpaiDies(PlayState& play, std::shared_ptr<DialogueBox> box, std::shared_ptr<FlxSprite> senpai,
                            std::shared_ptr<FlxSprite> red) {
    senpai->setAlpha(0);
    play.add(senpai);
    std::make_shared<FlxTimer>()->start(schoolStepS, [screen = weak(play), senpai, red, box](FlxTimer& timer) {
        std::shared_ptr<FlxBasic> hold;
        PlayState* play = alive(screen, hold);
        if (!play) return;
        senpai->setAlpha(senpai->alpha + 0.15);
        if (senpai->alpha < 1) return timer.reset(schoolStepS);
        senpai->animation.play("idle");
        FlxG::sound.play(Paths::sound("Senpai_Dies"), 1, false, true, [screen, senpai, red, box] {
            std::shared_ptr<FlxBasic> hold;
            PlayState* play = alive(screen, hold);
            if (!play) return;
            play->remove(senpai);
            play->remove(red);
            FlxG::camera->fade(FlxColor::WHITE, 0.01, true, [screen, box] {
                std::shared_ptr<FlxBasic> hold;
                if (PlayState* play = alive(screen, hold)) play->add(box);
            }, true);
        });
        std::make_shared<FlxTimer>()->start(whiteFadeAfterS, [](FlxTimer&) {
            FlxG::camera->fade(FlxColor::WHITE, whiteFadeS, false);
        });
    });
}

// The black screen fades in twenty steps of 0.08 s (1.6 s); for "event-horizon" it is clear at once,
// so the box follows one step later.
void StoryIntro::spaceIntro(PlayState& play, std::shared_ptr<DialogueBox> box) {
    auto black = cover(-500, -300, 3, FlxColor::BLACK);
    play.add(black);
    const std::string key = introKey();
    if (key == "weightless" || key == "ultraviolet") PlayState::dad->playAnim("confused", true);
    if (key == "event-horizon") black->setAlpha(0);
    std::make_shared<FlxTimer>()->start(spaceStepS, [screen = weak(play), black, box](FlxTimer& timer) {
        std::shared_ptr<FlxBasic> hold;
        PlayState* play = alive(screen, hold);
        if (!play) return;
        black->setAlpha(black->alpha - 0.05);
        if (black->alpha > 0) return timer.reset(spaceStepS);
        handOver(*play, box);
        play->remove(black);
    });
}

// Black, then after 0.1 s the sting and a close look at the opponent's entrance; 0.8 s later the HUD
// fades in while the camera pulls back, and the space intro follows.
void StoryIntro::eventHorizon(PlayState& play) {
    auto black = cover(-100, -100, 2, FlxColor::BLACK);
    play.add(black);
    play.camHUD->visible = false;
    play.camHUD->alpha = 0;
    FlxTween::tween(black, {{"alpha", 0}}, 1, {.ease = FlxEase::quadInOut});
    std::make_shared<FlxTimer>()->start(0.1, [screen = weak(play)](FlxTimer&) {
        std::shared_ptr<FlxBasic> hold;
        PlayState* play = alive(screen, hold);
        if (!play) return;
        playSound("madZarnSting");
        play->camFollow->y = 250;
        play->camFollow->x = PlayState::dad->getMidpoint().x;
        centreCameraOnFollow(*play);
        FlxG::camera->setZoom(1);
        PlayState::dad->playAnim("sickintro", true);
        std::make_shared<FlxTimer>()->start(0.8, [screen](FlxTimer&) {
            std::shared_ptr<FlxBasic> hold;
            PlayState* play = alive(screen, hold);
            if (!play) return;
            play->camHUD->visible = true;
            FlxTween::tween(play->camHUD, {{"alpha", 1}}, 0.6, {.ease = FlxEase::quadInOut});
            FlxTween::tween(FlxG::camera, {{"zoom", 0.7}}, 2.7,
                            {.ease = FlxEase::quadInOut, .onComplete = [screen](FlxTween&) {
                                 std::shared_ptr<FlxBasic> hold;
                                 if (PlayState* play = alive(screen, hold)) spaceIntro(*play, play->dialogueBox);
                             }});
        });
    });
}

// Black, then after 0.1 s the lights come on high above the stage; 0.8 s later the HUD returns while
// the camera settles to its rest zoom, and the countdown starts.
void StoryIntro::winterHorrorland(PlayState& play) {
    auto black = cover(0, 0, 2, FlxColor::BLACK);
    play.add(black);
    play.camHUD->visible = false;
    std::make_shared<FlxTimer>()->start(0.1, [screen = weak(play), black](FlxTimer&) {
        std::shared_ptr<FlxBasic> hold;
        PlayState* play = alive(screen, hold);
        if (!play) return;
        play->remove(black);
        playSound("Lights_Turn_On");
        play->camFollow->y = -2050;
        play->camFollow->x += 200;
        centreCameraOnFollow(*play);
        FlxG::camera->setZoom(1.5);
        std::make_shared<FlxTimer>()->start(0.8, [screen](FlxTimer&) {
            std::shared_ptr<FlxBasic> hold;
            PlayState* play = alive(screen, hold);
            if (!play) return;
            play->camHUD->visible = true;
            FlxTween::tween(FlxG::camera, {{"zoom", play->defaultCamZoom}}, 2.5,
                            {.ease = FlxEase::quadInOut, .onComplete = [screen](FlxTween&) {
                                 std::shared_ptr<FlxBasic> hold;
                                 if (PlayState* play = alive(screen, hold)) play->startCountdown();
                             }});
        });
    });
}
