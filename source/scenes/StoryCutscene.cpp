// Skip hint, timeline timers, skip and leave of the story cutscenes.
#include "scenes/StoryCutscene.h"

#include "core/FlxG.h"
#include "display/FlxSprite.h"
#include "play/PlayState.h"
#include "shell/LoadingState.h"
#include "shell/Paths.h"
#include "sound/FlxSoundFrontEnd.h"
#include "text/FlxText.h"
#include "tween/FlxTimer.h"
#include "tween/FlxTween.h"

// Runs the parts a story cutscene shares: each update checks ACCEPT before the base update, while
// timers started through at() carry out scheduled steps such as fading the skip hint. The key
// press and leaveAt() both end in leave(), which sets the transitions before it asks for the
// switch to a new PlayState. A null controls pointer just means no skip is checked.
void StoryCutscene::update(double elapsed) {
    if (const auto controls = this->controls(); controls && controls->ACCEPT()) leave();
    MusicBeatState::update(elapsed);
}

void StoryCutscene::addSkipHint() {
    skipHint = std::make_shared<FlxText>(0, 600, FlxG::width, "Press enter to skip", 24);
    skipHint->setFormat("Tide Mono", 28, static_cast<int>(0xFFC8C8C8u), "center");
    skipHint->setBorderStyle(FlxTextBorderStyle::OUTLINE, static_cast<int>(0xFF000000u), 4);
    skipHint->screenCenter(FlxAxes::X);
    skipHint->alpha = 0.7;
    add(skipHint);
    at(1.5, [hint = skipHint] { FlxTween::tween(hint, {{"alpha", 0}}, 1.0, {.ease = FlxEase::quadIn}); });
}

void StoryCutscene::at(double seconds, std::function<void()> action) {
    std::make_shared<FlxTimer>()->start(seconds, [action = std::move(action)](FlxTimer&) { action(); });
}

void StoryCutscene::playSound(const std::string& key, double volume) {
    FlxG::sound.play(Paths::sound(key, "shared"), volume);
}

std::shared_ptr<FlxSprite> StoryCutscene::addAnimated(double x, double y, const std::string& atlas,
                                                      const std::vector<Animation>& animations, double scale,
                                                      FlxAxes centre) {
    auto sprite = std::make_shared<FlxSprite>(x, y);
    sprite->setFrames(Paths::getSparrowAtlas(atlas, "shared"));
    for (const auto& a : animations) sprite->animation.addByPrefix(a.name, a.prefix, a.fps, a.looped);
    // The cast drops the fraction: a 333 px wide frame at scale 0.5 asks for 166 px.
    sprite->setGraphicSize(static_cast<int>(sprite->width * scale));
    sprite->antialiasing = true;
    // Must follow the resize and precede screenCenter, which centres by the sprite's current width
    // and height.
    sprite->updateHitbox();
    add(sprite);
    sprite->screenCenter(centre);
    // Needs at least one entry in animations, since front() of an empty vector is undefined.
    sprite->animation.play(animations.front().name, true);
    return sprite;
}

void StoryCutscene::leave() {
    transIn = FlxTransitionableState::defaultTransIn;
    transOut = FlxTransitionableState::defaultTransOut;
    LoadingState::loadAndSwitchState(std::make_shared<PlayState>(), true);
}

void StoryCutscene::leaveAt(double seconds) {
    // The weak pointer keeps a pending timer from holding the screen alive; if the screen is gone,
    // lock() gives null and nothing happens.
    at(seconds, [self = weak_from_this()] {
        if (auto screen = std::static_pointer_cast<StoryCutscene>(self.lock())) screen->leave();
    });
}
