// The transformation timeline (seconds after create).
#include "scenes/Cutscene3SubState.h"

#include "core/FlxG.h"
#include "display/FlxSprite.h"
#include "render/FlxCamera.h"
#include "render/FlxCameraFrontEnd.h"
#include "shell/Paths.h"
#include "tween/FlxTween.h"

namespace {

// Builds a stack of full-screen layers on a camera of its own, most of them at alpha 0, then
// queues timers that animate them by alpha, animation name and camera shake. The order of the add
// calls is the drawing order, and the timers only change layers that already exist. The fills
// start left of and above the origin, span three screens each way and ignore scrolling, so a shake
// uncovers no edge.
std::shared_ptr<FlxSprite> fullScreenFill(int argb) {
    auto sprite = std::make_shared<FlxSprite>(-500, -300);
    sprite->makeGraphic(FlxG::width * 3, FlxG::height * 3, argb);
    sprite->scrollFactor.set(0, 0);
    return sprite;
}

// The tween starts from the alpha the sprite has at that moment, so callers set the starting value
// first.
void fadeAlpha(const std::shared_ptr<FlxSprite>& sprite, double to, double seconds) {
    FlxTween::tween(sprite, {{"alpha", to}}, seconds, {.ease = FlxEase::quadIn});
}

}  // namespace

void Cutscene3SubState::create() {
    MusicBeatState::create();

    // Sprites without cameras of their own draw on the default ones, so this assignment puts the
    // layers on camGame and lets its shakes move them.
    camGame = std::make_shared<FlxCamera>();
    FlxG::cameras.add(camGame);
    FlxCamera::defaultCameras = {camGame};

    tint = fullScreenFill(static_cast<int>(0xFFED2BCDu));
    add(tint);
    tint->alpha = 0;

    transformation = addAnimated(0, 0, "transform_cutscene",
                                 {{"init", "Init", 12, false}, {"glitch1", "GlitchA", 12, false},
                                  {"glitch2", "GlitchB", 12, false}, {"glitch3", "GlitchC", 12, false},
                                  {"dead", "Dead", 12, false}, {"gone", "Gone", 12, false},
                                  {"scream", "Scream", 12, true}},
                                 1, FlxAxes::XY);

    darkShape = std::make_shared<FlxSprite>(0, 0);
    darkShape->loadGraphic(Paths::image("blackShape", "shared"));
    darkShape->scrollFactor.set(0, 0);
    add(darkShape);
    darkShape->screenCenter(FlxAxes::X);
    darkShape->screenCenter(FlxAxes::Y);
    darkShape->alpha = 0;

    particles = addAnimated(0, 0, "transform_particles", {{"succ", "Succ", 20, true}}, 1.1, FlxAxes::XY);
    particles->alpha = 0;  // animates unseen until 16 s

    white = fullScreenFill(static_cast<int>(0xFFFFFFFFu));
    add(white);
    white->alpha = 0;

    playSound("Buildup", 1);
    addSkipHint();

    // The timers hold the layers themselves; the engine drops them at the switch.
    const auto shake = [camera = camGame](double intensity, double seconds) {
        // The true forces the new shake to replace one still running; otherwise a request made
        // during a shake would be ignored.
        camera->shake(intensity, seconds, {}, true, FlxAxes::XY);
    };
    // A glitch: the next glitch animation, static, a magenta flash fading out and a short shake.
    const auto glitch = [sprite = transformation, tint = tint, shake](const char* animation, double tintAlpha,
                                                                      double fadeS, double shakeIntensity,
                                                                      double shakeS) {
        sprite->animation.play(animation, true);
        playSound("Static", 0.9);
        tint->alpha = tintAlpha;
        fadeAlpha(tint, 0, fadeS);
        shake(shakeIntensity, shakeS);
    };

    // Each wash ends before the next sets the tint again: 1.2 + 1.8 = 3.0 s, 4.0 + 1.8 = 5.8 s and
    // 7.2 + 2.0 = 9.2 s. Overlapping tweens would pull the same alpha two ways.
    at(1.2, [glitch] { glitch("glitch1", 0.4, 1.8, 0.003, 0.3); });
    at(4.0, [glitch] { glitch("glitch2", 0.5, 1.8, 0.003, 0.3); });
    at(7.2, [glitch] { glitch("glitch3", 0.6, 2.0, 0.002, 2.0); });
    at(9.2, [shake] { shake(0.004, 1.0); });
    at(10.2, [sprite = transformation, tint = tint] {
        sprite->animation.play("dead", true);
        playSound("ZarnSnaps", 1.2);
        tint->alpha = 1;
    });
    at(11.2, [tint = tint, dark = darkShape] {
        fadeAlpha(tint, 0, 1.4);
        fadeAlpha(dark, 1, 1.4);
    });
    at(14.0, [sprite = transformation] {
        sprite->animation.play("gone", true);
        playSound("Static", 0.7);
    });
    // The swap to the scream happens under full white, which then clears by 16.8 s and reveals the
    // new picture already in place.
    at(16.0, [sprite = transformation, tint = tint, dark = darkShape, particles = particles, white = white, shake] {
        white->alpha = 1;
        tint->alpha = 1;
        dark->alpha = 0;
        sprite->animation.play("scream", true);
        playSound("ZarnScream", 0.7);
        particles->alpha = 1;
        shake(0.005, 8.0);
        fadeAlpha(white, 0, 0.8);
    });
    // The white is full again at 18 + 6 = 24 s, just as the 8 s shake from 16 s ends, and stays
    // until the exit at 28 s.
    at(18.0, [white = white] { fadeAlpha(white, 1, 6.0); });
    leaveAt(28);
}
