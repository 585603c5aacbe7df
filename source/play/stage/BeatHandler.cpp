// The beat handler, in its fixed order. A remainder keeps the sign of the beat (C++'s %), so a negative
// beat never matches a positive remainder; gfSpeed and idleBeat below 1 count as 1 here (the fields keep
// what a script wrote).
#include "play/stage/BeatHandler.h"

#include <algorithm>
#include <cmath>

#include "characters/Boyfriend.h"
#include "characters/Character.h"
#include "characters/HealthIcon.h"
#include "characters/WiggleEffect.h"
#include "core/FlxG.h"
#include "math/FlxSort.h"
#include "modchart/ModchartState.h"
#include "play/PlayState.h"
#include "play/SongPreload.h"
#include "play/stage/StageEffects.h"
#include "render/FlxCamera.h"
#include "rhythm/Conductor.h"
#include "rhythm/Note.h"
#include "rhythm/Record.h"
#include "rhythm/Song.h"
#include "settings/PlayStateChangeables.h"
#include "settings/VeskEngineData.h"
#include "shell/Paths.h"
#include "sound/FlxSoundFrontEnd.h"
#include "sys/StringTools.h"
#include "tween/FlxEase.h"
#include "tween/FlxTimer.h"
#include "tween/FlxTween.h"

namespace {

bool singing(const Character& c) { return StringTools::startsWith(c.currentAnimName(), "sing"); }

void playSpecial(PlayState& play, const char* name) {
    if (play.specialAnim) play.specialAnim->animation.play(name, true, false, 0);
}

// The background's break in "Gravity": its warning, then the break.
constexpr const char* breakWarning = "BgBreak_Fade";
constexpr const char* breakSound = "BgBreak";

void sound(const char* name, double volume) { FlxG::sound.play(Paths::sound(name), volume); }

// A sound a moment later (the break of the background follows its warning).
void soundAfter(double delayS, const char* name, double volume) {
    // The timer keeps the bare pointer, not a copy of the text, so name must outlive the delay;
    // the constants above do.
    std::make_shared<FlxTimer>()->start(delayS, [name, volume](FlxTimer&) { sound(name, volume); });
}

}  // namespace

// Names the same two constants songBeats() plays. A sound added there for another song needs its
// own entry here to be decoded before the countdown.
void BeatHandler::listAssets(const PlayState& play, SongPreload& preload) {
    if (play.curSong != "Gravity") return;
    for (const char* name : {breakWarning, breakSound}) preload.addSound(Paths::sound(name));
}

void BeatHandler::beatHit(PlayState& play) {
    sortNotes(play);
    // The script hears the beat before the dances below, so a gfSpeed or idleBeat it writes
    // already counts for this one.
    tellScript(play);
    auto& dad = *PlayState::dad;
    const int beat = play.curBeat;
    if (play.curSong == "Tutorial" && dad.curCharacter == "gf") {
        // Odd beats sway left and even ones right: 5 % 2 is 1, 6 % 2 is 0. Beat -1 gives -1,
        // matches neither and leaves the pose alone.
        const char* side = beat % 2 == 1 ? "danceLeft" : beat % 2 == 0 ? "danceRight" : nullptr;
        if (side && dad.animOffsets.count(side)) dad.playAnim(side);
    }
    opponentIdle(play);
    play.wiggleShit->update(Conductor::crochet);
    if (VeskEngineData::get<bool>("camzoom")) bumpCameras(play);
    pulseIcons(play);
    // max() keeps the divisor from being 0. A gfSpeed of 2 lets her dance on beats 0, 2 and 4.
    if (beat % std::max(1, play.gfSpeed) == 0) PlayState::gf->dance();
    if (!singing(*PlayState::boyfriend) && beat % std::max(1, play.idleBeat) == 0)
        PlayState::boyfriend->playAnim("idle", play.idleToBeat);
    // After the idles and dances, so that a forced pose such as "hey" replaces the idle begun on
    // the same beat.
    songBeats(play);
    play.stageEffects().beatHit();
}

void BeatHandler::sortNotes(PlayState& play) {
    if (!play.generatedMusic || !play.notes) return;
    // The group draws in list order, so the last note lies on top. Both orders end with the note
    // furthest along its way: the largest y in downscroll, the smallest otherwise.
    play.notes->sort(FlxSort::byY<std::shared_ptr<Note>>,
                     PlayStateChangeables::useDownscroll ? FlxSort::ASCENDING : FlxSort::DESCENDING);
}

void BeatHandler::tellScript(PlayState& play) {
    if (!play.executeModchart || !PlayState::luaModchart) return;
    PlayState::luaModchart->setVar("curBeat", play.curBeat);
    PlayState::luaModchart->executeState("beatHit", {play.curBeat});
}

// The opponent dances again once its current animation has shown frame 10, on idle beats, unless it is
// still singing in its own section or is winking.
void BeatHandler::opponentIdle(PlayState& play) {
    // Sixteen steps to a section: step 37 gives 2.3, so section 2. floor() sends step -1 to -1,
    // where integer division would give section 0.
    const Value& section = Song::sectionAt(PlayState::SONG, static_cast<int>(std::floor(play.curStep / 16.0)));
    if (section.is_null()) return;
    auto& dad = *PlayState::dad;
    const auto& anim = dad.animation.curAnim();
    // When true, even a sing pose gives way to the dance; when false, a sing pose is left
    // standing.
    const bool ownSection = Record::getBool(section, "mustHitSection");
    // "gf" is left out because beatHit() sways her itself in Tutorial; "spooky" dances on each
    // beat whatever idleBeat says.
    if ((ownSection || !singing(dad)) && anim && anim->curFrame() >= 10 && dad.curCharacter != "gf" &&
        anim->name != "wink" && (play.curBeat % std::max(1, play.idleBeat) == 0 || dad.curCharacter == "spooky"))
        dad.dance(play.idleToBeat);
}

// Bumps while camZooming is on and the game camera is below 1.35 at each test; the frame loop eases
// both cameras back to rest.
void BeatHandler::bumpCameras(PlayState& play) {
    auto& game = *FlxG::camera;
    auto& hud = *play.camHUD;
    const auto bump = [&](double gameBy, double hudBy) {
        // Tested anew for each bump, as one beat can bump twice: from 1.34 the first 0.015 reaches
        // 1.355 and the second is refused.
        if (!play.camZooming || game.zoom() >= 1.35) return;
        game.setZoom(game.zoom() + gameBy);
        hud.setZoom(hud.zoom() + hudBy);
    };
    const std::string song = StringTools::toLowerCase(play.curSong);
    const int beat = play.curBeat;
    if ((song == "milf" && beat >= 168 && beat <= 199) || (song == "event horizon" && beat >= 392 && beat <= 455))
        bump(0.015, 0.03);
    if (song == "singularity" && ((beat >= 456 && beat <= 467) || (beat >= 472 && beat <= 487))) bump(0.035, 0.05);
    // While the glitch layer shows, this branch replaces the four-beat bump: beats before 600 each
    // bump, and later ones do not, not even beat 604.
    if (song == "singularity" && play.bgGlitch && play.bgGlitch->alpha > 0) {
        if (beat < 600) bump(0.025, 0.03);
    } else if (beat % 4 == 0) {
        bump(0.015, 0.03);
    }
}

void BeatHandler::pulseIcons(PlayState& play) {
    for (const auto& icon : {play.iconP1, play.iconP2}) {
        // Back to 180 before the hitbox is measured, then eased down to 150. The 0.15 s pulse is
        // over before the next one at 200 BPM, where a beat lasts 0.3 s.
        icon->width = 180;
        icon->setGraphicSize(180);
    }
    for (const auto& icon : {play.iconP1, play.iconP2}) icon->updateHitbox();
    for (const auto& icon : {play.iconP1, play.iconP2})
        FlxTween::tween(icon, {{"width", 150}}, 0.15, {.ease = FlxEase::quadOut});
}

// The shipped songs' beat choreography, keyed by the song's title as the chart writes it.
void BeatHandler::songBeats(PlayState& play) {
    auto& bf = *PlayState::boyfriend;
    auto& dad = *PlayState::dad;
    auto& gf = *PlayState::gf;
    const std::string& song = play.curSong;
    const int b = play.curBeat;
    if (song == "Bopeebo" && b % 8 == 7) bf.playAnim("hey", true);
    // The remainder and the limits leave beats 31 and 47; 15 is too early and 63 too late.
    if (Dyn::toString(Record::get(PlayState::SONG, "song")) == "Tutorial" && dad.curCharacter == "gf" && b % 16 == 15 &&
        b > 16 && b < 48) {
        bf.playAnim("hey", true);
        dad.playAnim("cheer", true);
    }
    if (song == "Weightless") {
        if (b == 18) dad.playAnim("wink", true);
        if (b == 232) {
            if (!play.triggeredAlready) gf.playAnim("cheer");
            play.triggeredAlready = !play.triggeredAlready;
        }
        if (b == 234) bf.playAnim("hey", true);
    } else if (song == "Event Horizon") {
        if (b == 7) {
            bf.playAnim("hey", true);
            dad.playAnim("seethe", true);
        }
        if (b == 391) dad.playAnim("seethe", true);
    } else if (song == "Ultraviolet") {
        if (b == 352) playSpecial(play, "pose");
        if (b == 353) playSpecial(play, "wink");
    } else if (song == "Gravity") {
        switch (b) {
            case 337: sound(breakWarning, 0.9); break;
            case 340:
                // The same 0.3 s after beat 340 at which SongEvents::gravity() starts the "break1"
                // animation; change both together.
                soundAfter(0.3, breakSound, 0.9);
                playSpecial(play, "flinch");
                break;
            case 343: playSpecial(play, "secondflinch"); break;
            case 366: playSpecial(play, "snap"); break;
            case 367: playSpecial(play, "secondsnap"); break;
            case 526: sound(breakWarning, 0.7); break;
            case 528: soundAfter(0.55, breakSound, 0.8); break;
            default: break;
        }
    } else if (song == "Singularity") {
        // Written again on each beat of the range; SongEvents::singularity() sets 0.6 at beat 256.
        if (b >= 232 && b <= 255) play.defaultCamZoom = 0.85;
        if (b == 583) dad.playAnim("windup", true);
        if (b == 728) playSpecial(play, "defeat");
    } else if (song == "Security") {
        if (b >= 32 && b <= 63) play.defaultCamZoom = 0.85;
        if (b == 62) dad.playAnim("cough", true);
    }
}
