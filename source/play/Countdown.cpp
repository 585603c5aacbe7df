// Count-in and start point of a song.
#include "play/Countdown.h"

#include <cmath>

#include "characters/Boyfriend.h"
#include "characters/Character.h"
#include "core/FlxG.h"
#include "core/Trace.h"
#include "display/FlxSprite.h"
#include "modchart/ModchartState.h"
#include "play/NoteScroller.h"
#include "play/PlayState.h"
#include "play/SongPreload.h"
#include "play/SongTracks.h"
#include "rhythm/Conductor.h"
#include "rhythm/Note.h"
#include "shell/Paths.h"
#include "sound/FlxSoundFrontEnd.h"
#include "tween/FlxTimer.h"
#include "tween/FlxTween.h"

namespace {
// Runs the count-in before a song. start() readies the screen, skips to a start point if one is
// set, runs the modchart's "start" callback, turns the song clock back and starts a repeating
// timer. Every firing calls tick(), which uses counter_ to pick the sound and image for that beat,
// so start() resets the counter before the timer runs. Preloading and playback build their asset
// names from the same lists and suffix, so a changed name reaches both.
const std::vector<std::string> tickSounds{"intro3", "intro2", "intro1", "introGo"};
}

Countdown::Countdown(PlayState& play) : play_(play) {}

std::vector<std::string> Countdown::images() const {
    // Both sets need three entries in this order, since tick() indexes them with counter_ - 1.
    if (PlayState::isPixelStage()) return {"weeb/pixelUI/ready-pixel", "weeb/pixelUI/set-pixel", "weeb/pixelUI/date-pixel"};
    return {"ready", "set", "go"};
}

std::string Countdown::soundSuffix() const { return PlayState::isPixelStage() ? "-pixel" : ""; }

void Countdown::listAssets(SongPreload& preload) const {
    for (const auto& image : images()) preload.addImage(Paths::image(image));
    for (const auto& sound : tickSounds) preload.addSound(Paths::sound(sound + soundSuffix()));
}

void Countdown::start() {
    play_.inCutscene = false;
    play_.appearStaticArrows();
    if (PlayState::startTime != 0) skipToStartPoint();
    if (play_.executeModchart) {
        PlayState::luaModchart = ModchartState::createModchartState();
        PlayState::luaModchart->executeState("start", {PlayState::songKey()});
    }
    play_.talking = false;
    play_.startedCountdown = true;
    // With a beat of 500 ms the clock starts at -2500 ms, so the song's zero falls on the fifth
    // tick.
    play_.tracks().setSongPosition(-ticks * Conductor::crochet);

    counter_ = 0;
    play_.startTimer = std::make_shared<FlxTimer>();
    // The beat is in milliseconds and the timer takes seconds. The callback holds a bare this, so
    // the Countdown has to outlive the timer.
    play_.startTimer->start(Conductor::crochet / 1000, [this](FlxTimer&) { tick(); }, ticks);
}

void Countdown::skipToStartPoint() {
    const double speed = NoteScroller::scrollSpeed();
    auto& pending = play_.unspawnNotes;
    while (!pending.empty()) {
        const std::shared_ptr<Note> note = pending.front();
        const double ahead = note->strumTime - PlayState::startTime;
        // The queue is sorted by strum time, so the first note too far ahead ends the walk. With a
        // start at 10000 ms, notes up to and including 10000 are dropped, one at 12000 goes on
        // screen, and one at 13500 stays queued for NoteScroller::spawnDue().
        if (ahead >= spawnAheadMs) break;
        pending.pop_front();
        if (ahead <= 0) continue;
        play_.notes->add(note);
        const auto& receptors = note->mustPress ? PlayState::playerStrums : PlayState::strumLineNotes;
        const int lane = std::abs(note->noteData);
        const double receptorY = lane < receptors->length() && receptors->members[lane]
                                     ? receptors->members[lane]->y
                                     : play_.strumLine->y;
        note->y = speed * 0.45 * (PlayState::startTime - note->strumTime) + receptorY - note->noteYOff;
    }
}

void Countdown::tick() {
    PlayState::dad->dance();
    PlayState::gf->dance();
    PlayState::boyfriend->playAnim("idle");
    if (PlayState::isPixelStage()) trace("school - " + PlayState::curStage);
    // The first tick has a sound but no image, the next three have both, and the fifth only makes
    // the characters move.
    if (counter_ < static_cast<int>(tickSounds.size())) {
        if (counter_ > 0) showImage(images()[counter_ - 1]);
        FlxG::sound.play(Paths::sound(tickSounds[counter_] + soundSuffix()), 0.6);
    }
    ++counter_;
}

void Countdown::showImage(const std::string& image) {
    auto sprite = std::make_shared<FlxSprite>();
    sprite->loadGraphic(Paths::image(image));
    sprite->scrollFactor.set(0, 0);
    if (PlayState::isPixelStage()) sprite->setGraphicSize(std::trunc(sprite->width * PlayState::daPixelZoom));
    sprite->screenCenter();
    play_.add(sprite);
    sprite->y += 100;
    // The fade lasts one beat, so an image is gone as the next one arrives. The callback's copy of
    // the pointer keeps the sprite available until it is destroyed there.
    FlxTween::tween(sprite, {{"y", sprite->y}, {"alpha", 0}}, Conductor::crochet / 1000,
                    {.ease = FlxEase::cubeInOut, .onComplete = [sprite](FlxTween&) { sprite->destroy(); }});
}
