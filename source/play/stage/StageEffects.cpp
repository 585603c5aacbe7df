// Stage beat effects and moving props. Every effect leaves alone what its layout did not build (a song
// played without its stage keeps the previous song's stage name), so missing sprites are skipped.
#include "play/stage/StageEffects.h"

#include "characters/BackgroundDancer.h"
#include "characters/BackgroundGirls.h"
#include "characters/Boyfriend.h"
#include "characters/Character.h"
#include "core/FlxG.h"
#include "display/FlxSprite.h"
#include "math/FlxRandom.h"
#include "play/PlayState.h"
#include "play/SongPreload.h"
#include "rhythm/Record.h"
#include "settings/PlayStateChangeables.h"
#include "settings/VeskEngineData.h"
#include "shell/Main.h"
#include "shell/Paths.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"
#include "sys/StringTools.h"
#include "tween/FlxTimer.h"

namespace {

bool distractions() { return VeskEngineData::get<bool>("distractions"); }

void bop(const std::shared_ptr<FlxSprite>& sprite) {
    if (sprite) sprite->animation.play("bop", true);
}

// The sounds the effects pick from at random: key min..max.
struct RandomSound {
    const char* key;
    int min, max;
};
constexpr RandomSound thunder{"thunder_", 1, 2};
constexpr RandomSound carPass{"carPass", 0, 1};

std::string pick(const RandomSound& sound) { return Paths::soundRandom(sound.key, sound.min, sound.max); }
void list(SongPreload& preload, const RandomSound& sound) {
    for (int i = sound.min; i <= sound.max; ++i) preload.addSound(Paths::sound(sound.key + std::to_string(i)));
}

}  // namespace

void StageEffects::beatHit() {
    const std::string& stage = PlayState::curStage;
    if (distractions()) {
        if (stage == "limo") limoBeat();
        else bopCrowds();
    }
    if (stage == "philly") phillyBeat();

    // Lightning: a 10 % chance per beat once the pause after the last strike is over.
    if (play_.isHalloween && FlxG::random.float_(0, 100) < 10 &&
        play_.curBeat > play_.lightningStrikeBeat + play_.lightningOffset && distractions())
        lightningStrikeShit();
}

void StageEffects::bopCrowds() {
    const std::string& stage = PlayState::curStage;
    if (stage == "darkSpace") {
        if (StringTools::toLowerCase(Dyn::toString(Record::get(PlayState::SONG, "song"))) == "security") {
            bop(play_.holoEmptyV);
            bop(play_.spacestageAlt);
        } else {
            bop(play_.holoEmpty);
            bop(play_.holoEmptyAlt);
            bop(play_.spacestage);
        }
    } else if (stage == "space") {
        bop(play_.holoBoppers);
        bop(play_.spacestage);
    } else if (stage == "oblivion") {
        bop(play_.neoBoppin);
        bop(play_.spacestage);
    } else if (stage == "mall") {
        bop(play_.upperBoppers);
        bop(play_.bottomBoppers);
        if (play_.santa) play_.santa->animation.play("idle", true);
    } else if (stage == "school") {
        if (play_.bgGirls) play_.bgGirls->dance();
    }
}

void StageEffects::limoBeat() {
    if (play_.grpLimoDancers) play_.grpLimoDancers->forEach([](const auto& dancer) { dancer->dance(); });
    if (FlxG::random.float_(0, 100) < 10 && play_.fastCarCanDrive) fastCarDrive();
}

// The window lights change every fourth beat; on beats 4 past each eighth the train may set off, at
// most once per nine beats (the cooldown is drawn back to -4..0 at each start).
void StageEffects::phillyBeat() {
    const int beat = play_.curBeat;
    if (distractions()) {
        if (!play_.trainMoving) ++play_.trainCooldown;
        const auto& lights = play_.phillyCityLights;
        if (beat % 4 == 0 && lights && lights->length() > 0) {
            lights->forEach([](const auto& light) { light->visible = false; });
            play_.curLight = FlxG::random.int_(0, lights->length() - 1);
            if (const auto& lit = lights->members[play_.curLight]) lit->visible = true;
        }
    }
    if (beat % 8 == 4 && FlxG::random.float_(0, 100) < 30 && !play_.trainMoving && play_.trainCooldown > 8 &&
        distractions()) {
        play_.trainCooldown = FlxG::random.int_(-4, 0);
        trainStart();
    }
}

void StageEffects::updateTrain(double elapsedS) {
    if (PlayState::curStage != "philly" || !play_.trainMoving || PlayStateChangeables::Optimize) return;
    play_.trainFrameTiming += elapsedS;
    if (play_.trainFrameTiming >= trainStepS) {
        updateTrainPos();
        play_.trainFrameTiming = 0;
    }
}

void StageEffects::listAssets(SongPreload& preload) const {
    if (play_.isHalloween) list(preload, thunder);
    if (play_.fastCar) list(preload, carPass);
}

void StageEffects::lightningStrikeShit() {
    FlxG::sound.play(pick(thunder));
    if (play_.halloweenBG) play_.halloweenBG->animation.play("lightning");
    play_.lightningStrikeBeat = play_.curBeat;
    play_.lightningOffset = FlxG::random.int_(8, 24);
    if (PlayState::boyfriend) PlayState::boyfriend->playAnim("scared", true);
    if (PlayState::gf) PlayState::gf->playAnim("scared", true);
}

// The car crosses 3 x (170..220) pixels per frame at the frame rate of this moment; a frame that took
// no time counts as one frame of the frame-rate cap.
void StageEffects::fastCarDrive() {
    if (!distractions() || !play_.fastCar) return;
    FlxG::sound.play(pick(carPass), 0.7);
    const double cap = Main::getFPSCap();
    const double frameS = FlxG::elapsed > 0 ? FlxG::elapsed : 1 / (cap > 0 ? cap : 120);
    play_.fastCar->velocity.x = FlxG::random.int_(170, 220) / frameS * 3;
    play_.fastCarCanDrive = false;
    std::make_shared<FlxTimer>()->start(2, [screen = std::weak_ptr<FlxBasic>(play_.shared_from_this())](FlxTimer&) {
        if (const auto alive = screen.lock()) static_cast<PlayState&>(*alive).resetFastCar();
    });
}

void StageEffects::resetFastCar() {
    if (!distractions() || !play_.fastCar) return;
    play_.fastCar->x = -12600;
    play_.fastCar->y = FlxG::random.int_(140, 250);
    play_.fastCar->velocity.x = 0;
    play_.fastCarCanDrive = true;
}

void StageEffects::trainStart() {
    if (!distractions()) return;
    play_.trainMoving = true;
    if (play_.trainSound && !play_.trainSound->playing()) play_.trainSound->play(true);
}

// One step of a run: once the sound reaches the train's arrival the train moves 400 px left per step,
// passing its cars by jumping back to -1150 each time it is past -2000, then leaving past -4000.
void StageEffects::updateTrainPos() {
    if (!distractions()) return;
    if (play_.trainSound && play_.trainSound->time() >= trainMovesAtMs) {
        play_.startedMoving = true;
        if (PlayState::gf) PlayState::gf->playAnim("hairBlow");
    }
    if (!play_.startedMoving || !play_.phillyTrain) return;
    auto& train = *play_.phillyTrain;
    train.x -= 400;
    if (train.x < -2000 && !play_.trainFinishing) {
        train.x = -1150;
        play_.trainCars -= 1;
        if (play_.trainCars <= 0) play_.trainFinishing = true;
    }
    if (train.x < -4000 && play_.trainFinishing) trainReset();
}

// The train sound is left playing: a run started before it ends moves as soon as it reaches 4.7 s.
void StageEffects::trainReset() {
    if (!distractions()) return;
    if (PlayState::gf) PlayState::gf->playAnim("hairFall");
    if (play_.phillyTrain) play_.phillyTrain->x = FlxG::width + 200;
    play_.trainMoving = false;
    play_.trainCars = 8;
    play_.trainFinishing = false;
    play_.startedMoving = false;
}
