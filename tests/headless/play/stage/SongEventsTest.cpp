// The shipped songs' scripted events, beat by beat on their own charts and stages in story mode: a table
// per song of what is seen or heard at each beat. Then the cheers' beats, the story overlays (story mode
// only, one per beat), "Bopeebo"'s muted vocals, the opponent left at the end of "Gravity" and the
// tint of "Singularity" held on through its fade, seen on a real run, and the first break of "Gravity".
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include <algorithm>
#include <cmath>

#include "characters/Boyfriend.h"
#include "characters/Character.h"
#include "characters/HealthIcon.h"
#include "core/EngineCounts.h"
#include "core/FlxG.h"
#include "display/FlxSprite.h"
#include "headless/play/stage/StageFixture.h"
#include "play/PlayState.h"
#include "play/stage/SongEvents.h"
#include "render/FlxCamera.h"
#include "rhythm/Conductor.h"
#include "sound/FlxSound.h"
#include "tween/FlxTween.h"
#include "tween/FlxTweenManager.h"

using StageFixture::HeldScreen;

namespace {

// What a moment of a song shows: checked after the beat's handler and a few frames of its rules.
struct Moment {
    // For a second moment of the same beat the time adds up: two moments of 340 with 0.05 and 0.5
    // are checked 0.05 s and 0.55 s after that beat's handler ran.
    int beat;
    const char* seen;
    // Run once, after the moment's time has passed. It may carry captured values, such as a count
    // taken before the walk began.
    std::function<bool(PlayState&)> holds;
    double afterS = 0.05;  // time the beat lasts before the check
};

// No chart is set here, so the beat numbers and the beat length that walk() uses depend on the
// chart the session finds for the title. The playlist holds just this one song.
PlaySession::Setup storySong(const std::string& title, int week) {
    PlaySession::Setup setup;
    setup.title = title;
    setup.storyMode = true;
    setup.storyWeek = week;
    setup.storyPlaylist = {title};
    setup.settings = {{"botplay", true}};
    return setup;
}

// Walks the moments in order as the song would reach them: each beat lasts one beat of the chart's tempo
// (in frames of 1/60 s), and a moment's time runs on into the following beats. A beat listed twice is
// one beat checked at two moments; the walk never goes back.
void walk(HeldScreen& s, const std::vector<Moment>& moments) {
    // Lower than any beat a table lists, so the first moment takes the branch that runs its
    // handler.
    int beat = INT_MIN;
    double spentS = 0;  // in the current beat
    for (const Moment& m : moments) {
        // The beat compared is the one reached, not the last one listed. If a moment of beat 271
        // runs on into 273, a following row for 272 fails here and needs a shorter time before it.
        ASSERT_GE(m.beat, beat) << "moment " << m.beat << " listed after beat " << beat;
        if (m.beat != beat) {
            beat = m.beat;
            spentS = 0;
            // The handler runs once per beat reached; a second row for the same beat only lets
            // more time pass.
            s.beat(beat, s.play->curSong);
        }
        // The remainder comes from repeated subtraction of doubles and may end a hair above zero,
        // so anything up to 1e-9 s counts as done.
        for (double leftS = m.afterS; leftS > 1e-9;) {
            // The crochet is in milliseconds. Each pass holds for what is left of the moment or of
            // the beat, whichever is shorter.
            const double holdS = std::min(leftS, Conductor::crochet / 1000 - spentS);
            if (holdS <= 1e-9) {
                // The beat is used up but the moment is not, so the next beat's handler runs
                // before more time passes. With a crochet of 400 ms, a moment of 1.1 s at beat 10
                // takes 0.4 s there, 0.4 s in beat 11 and 0.3 s in beat 12.
                s.beat(++beat, s.play->curSong);
                spentS = 0;
                continue;
            }
            // Rounding up and then dividing the time evenly keeps the total exact and no frame
            // longer than 1/60 s: 0.05 s gives 3 frames, 0.26 s gives 16 frames of 0.01625 s.
            const int frames = static_cast<int>(std::ceil(holdS * 60));
            s.h.steps(frames, holdS / frames);
            spentS += holdS;
            leftS -= holdS;
        }
        // An expectation rather than an assertion, so one wrong moment is reported and the rest of
        // the song is still walked.
        EXPECT_TRUE(m.holds(*s.play)) << s.play->curSong << " beat " << m.beat << ": " << m.seen;
    }
}

// A missing sprite gives -1, which equals neither 0 nor 1, so a check for "hidden" fails on a prop
// that was not made instead of passing or crashing.
double alpha(const std::shared_ptr<FlxSprite>& sprite) { return sprite ? sprite->alpha : -1; }
bool anim(const std::shared_ptr<FlxSprite>& sprite, const std::string& name) {
    return sprite && sprite->animation.name() == name;
}
// Reads the opponent of the moment through the static pointer, so after a swap it answers for the
// new character.
bool dadAnim(const std::string& name) { return PlayState::dad->currentAnimName() == name; }
// The fixture recognises a sound by its length, so this holds only while the sound is still
// playing when the moment is checked.
bool heard(const std::string& key) { return StageFixture::playing(key) > 0; }
// Shake and flash are read from the camera's state, not from a picture, so they work although
// HeldScreen makes both cameras invisible.
bool shaking(const FlxCamera& camera) { return camera.shakeOffset().x != 0 || camera.shakeOffset().y != 0; }
bool flashing(const FlxCamera& camera) { return camera.flashAlpha() > 0; }

// The black story overlays on the screen (2 x the game's size at (-500, -300)).
int overlays(const PlayState& play) {
    int count = 0;
    for (const auto& member : play.members) {
        const auto sprite = std::dynamic_pointer_cast<FlxSprite>(member);
        // There is no name to look for, so the overlay is known by its exact position and width;
        // moving or resizing it in the song events means changing this test and overlayAlpha()
        // too. Alpha is not looked at: an overlay that has only begun to fade in, at alpha 0,
        // already counts.
        if (sprite && sprite->x == -500 && sprite->y == -300 && sprite->width == FlxG::width * 2) ++count;
    }
    return count;
}

// The strongest alpha among the overlays. It is 0 both when there is none and when one is still
// transparent, so overlays() is needed to tell the two apart.
double overlayAlpha(const PlayState& play) {
    double most = 0;
    for (const auto& member : play.members) {
        const auto sprite = std::dynamic_pointer_cast<FlxSprite>(member);
        if (sprite && sprite->x == -500 && sprite->y == -300 && sprite->width == FlxG::width * 2)
            most = std::max(most, sprite->alpha);
    }
    return most;
}

// The special animation stands beside the opponent on every frame of the songs that use it.
bool besideOpponent(PlayState& play) {
    // The null check comes first because not every stage need have a special animation. The
    // offsets are compared exactly and against the current opponent.
    return play.specialAnim && play.specialAnim->x == PlayState::dad->x + 200 &&
           play.specialAnim->y == PlayState::dad->y - 50;
}

}  // namespace

TEST(SongEvents, Tutorial) {
    PlaySession::Setup setup;
    setup.settings = {{"botplay", true}};
    HeldScreen s(setup);
    // Beats 15, 31 and 47 lie 16 apart, so the first row would catch a cheer given on every
    // sixteenth beat without a lower bound.
    walk(s, {
        {15, "no cheer", [](PlayState&) { return !dadAnim("cheer"); }},
        {31, "the player's hey and the opponent's cheer",
         [](PlayState&) { return dadAnim("cheer") && PlayState::boyfriend->currentAnimName() == "hey"; }},
        {47, "the cheer again", [](PlayState&) { return dadAnim("cheer"); }},
    });
}

TEST(SongEvents, Asteroids) {
    HeldScreen s(storySong("Asteroids", 7));
    // The graphics count is captured while this table is built, after the screen is set up and
    // before the first beat runs. By the last row 0.05 + 0.25 + 1.1 = 1.4 s of the fade have
    // passed, which leaves the 0.2 bound plenty of room.
    walk(s, {
        {270, "no overlay yet", [](PlayState& p) { return overlays(p) == 0; }},
        {271, "one black overlay, its picture made at set-up",
         [graphics = EngineCounts::now().graphics](PlayState& p) {
             // An equal count means that showing the overlay made no new graphic in the middle of
             // the song.
             return overlays(p) == 1 && EngineCounts::now().graphics == graphics;
         }},
        {271, "still one on the beat's later frames", [](PlayState& p) { return overlays(p) == 1; }, 0.25},
        {272, "fading in over 2.2 s", [](PlayState& p) { return overlays(p) == 1 && overlayAlpha(p) > 0.2; }, 1.1},
    });
}

TEST(SongEvents, Weightless) {
    HeldScreen s(storySong("Weightless", 7));
    // The dance speed goes 2, 1, 2, 1 over beats 8, 40, 72 and 104, so each row needs a real
    // change and cannot pass on the value left by the row before.
    walk(s, {
        {8, "the camera zooms on beats, the girlfriend dances every other beat",
         [](PlayState& p) { return p.camZooming && p.gfSpeed == 2; }},
        {18, "the opponent winks", [](PlayState&) { return dadAnim("wink"); }},
        {40, "the girlfriend back to every beat", [](PlayState& p) { return p.gfSpeed == 1; }},
        {72, "every other beat", [](PlayState& p) { return p.gfSpeed == 2; }},
        {104, "every beat", [](PlayState& p) { return p.gfSpeed == 1; }},
        {232, "the girlfriend cheers", [](PlayState&) { return PlayState::gf->currentAnimName() == "cheer"; }},
        {234, "the player's hey", [](PlayState&) { return PlayState::boyfriend->currentAnimName() == "hey"; }},
        {237, "the fade to black", [](PlayState& p) { return overlays(p) == 1; }},
    });
}

TEST(SongEvents, EventHorizon) {
    HeldScreen s(storySong("Event Horizon", 7));
    // The times are chosen to outlast the tweens: 0.25 s for the 0.2 s rise and 1.1 s for the 0.8
    // s fall. The fall must have ended, as its alpha is compared with exactly 0; that also makes
    // beat 200 a fresh rise.
    walk(s, {
        {7, "zooms on beats; the player's hey, the opponent seethes",
         [](PlayState& p) {
             return p.camZooming && dadAnim("seethe") && PlayState::boyfriend->currentAnimName() == "hey";
         }},
        {136, "the flash background lights up in 0.2 s", [](PlayState& p) { return alpha(p.spaceBGflash) > 0.9; }, 0.25},
        {137, "and fades over 0.8 s", [](PlayState& p) { return alpha(p.spaceBGflash) == 0; }, 1.1},
        {200, "again", [](PlayState& p) { return alpha(p.spaceBGflash) > 0.9; }, 0.25},
        {368, "the camera closes in to zoom 1", [](PlayState&) { return FlxG::camera->zoom() > 0.95; }, 1.1},
        {391, "the opponent seethes", [](PlayState&) { return dadAnim("seethe"); }},
    });
}

TEST(SongEvents, Ultraviolet) {
    HeldScreen s(storySong("Ultraviolet", 8));
    walk(s, {
        {351, "the special animation waits hidden beside the opponent",
         [](PlayState& p) { return besideOpponent(p) && alpha(p.specialAnim) == 0; }},
        {352, "it shows its pose in the opponent's place",
         [](PlayState& p) {
             // Both alphas are checked because the two sprites stand in for each other: one left
             // visible would show two opponents, both hidden would show none.
             return PlayState::dad->alpha == 0 && alpha(p.specialAnim) == 1 && anim(p.specialAnim, "pose");
         }},
        {353, "it winks; the camera has pulled to 0.85",
         [](PlayState& p) { return anim(p.specialAnim, "wink") && std::abs(FlxG::camera->zoom() - 0.85) < 0.02; }, 0.3},
        {356, "the opponent is back", [](PlayState& p) { return PlayState::dad->alpha == 1 && alpha(p.specialAnim) == 0; }},
        {396, "the fade to black", [](PlayState& p) { return overlays(p) == 1; }},
    });
}

TEST(SongEvents, Gravity) {
    HeldScreen s(storySong("Gravity", 8));
    auto& play = *s.play;
    const auto first = PlayState::dad;
    // Taken before the walk, since the walk replaces PlayState::dad more than once.
    const double dadX = first->x, dadY = first->y;
    walk(s, {
        {337, "the break's warning sound", [](PlayState&) { return heard("BgBreak_Fade"); }},
        {338, "the camera trembles", [](PlayState& p) { return shaking(*p.camGame); }},
        {340, "white flash; the special animation flinches in the opponent's place; the other crowd",
         [](PlayState& p) {
             // The two crowds are separate sprites, so the change of crowd is seen as one alpha
             // going to 0 and the other to 1.
             return flashing(*p.camGame) && shaking(*p.camHUD) && PlayState::dad->alpha == 0 &&
                    alpha(p.specialAnim) == 1 && anim(p.specialAnim, "flinch") && alpha(p.holoEmpty) == 0 &&
                    alpha(p.holoEmptyAlt) == 1;
         }},
        {340, "0.3 s later the background breaks, with its sound",
         [](PlayState& p) { return anim(p.bgBreak, "break1") && heard("BgBreak"); }, 0.5},
        {343, "the second flinch", [](PlayState& p) { return anim(p.specialAnim, "secondflinch"); }},
        {345, "the hurt opponent takes over",
         [](PlayState&) { return PlayState::dad->curCharacter == "hurt-zarn"; }},
        {346, "and shows", [](PlayState& p) { return PlayState::dad->alpha == 1 && alpha(p.specialAnim) == 0; }},
        {366, "the snap", [](PlayState& p) { return PlayState::dad->alpha == 0 && anim(p.specialAnim, "snap"); }},
        {367, "the second snap", [](PlayState& p) { return anim(p.specialAnim, "secondsnap"); }},
        {368, "black flash; the dark crazed opponent; the background dims, the crowd goes",
         [](PlayState& p) {
             // The icon's animation is "crazed-zarn" while the character is "darkcrazed-zarn": the
             // dark form shares the icon of the plain one, so the two names are not expected to
             // match.
             return flashing(*p.camGame) && PlayState::dad->curCharacter == "darkcrazed-zarn" &&
                    PlayState::dad->alpha == 1 && p.iconP2->animation.name() == "crazed-zarn" &&
                    alpha(p.darkSpaceBG) == 0.15 && alpha(p.holoEmptyAlt) == 0;
         }},
        {424, "white flash; the crazed opponent; the background and crowd back",
         [](PlayState& p) {
             return flashing(*p.camGame) && PlayState::dad->curCharacter == "crazed-zarn" &&
                    alpha(p.darkSpaceBG) == 1 && alpha(p.holoEmptyAlt) == 1;
         }},
        {526, "the second warning and a long tremble",
         [](PlayState& p) { return heard("BgBreak_Fade") && shaking(*p.camGame); }},
        {528, "the background breaks apart; both cameras shake",
         [](PlayState& p) { return anim(p.bgBreak, "break2") && shaking(*p.camHUD); }},
        {528, "its sound 0.55 s later", [](PlayState&) { return heard("BgBreak"); }, 0.6},
        {564, "the camera closes in from 0.75 over 4.2 s", [](PlayState&) { return FlxG::camera->zoom() > 0.755; }, 1.4},
        {572, "the fade to black; the heads-up display fades out",
         [](PlayState& p) { return overlays(p) == 1 && p.camHUD->alpha < 1; }, 0.6},
    });
    // One opponent in the scene at the end, the last swapped in, where the first one stood.
    int opponents = 0;
    for (const auto& member : play.members) {
        const auto c = std::dynamic_pointer_cast<Character>(member);
        // Any character that is neither the girlfriend nor the player counts as an opponent. The
        // count would be above 1 if a swap added the new one without taking the old one out.
        if (c && c != PlayState::gf && c != std::static_pointer_cast<Character>(PlayState::boyfriend)) ++opponents;
    }
    EXPECT_EQ(opponents, 1);
    EXPECT_EQ(PlayState::dad->curCharacter, "crazed-zarn");
    // Compares pointers, not names: the opponent in play must be the very object held in the
    // alternates map, not a second character built at the swap.
    EXPECT_EQ(PlayState::dad, play.songEvents().alternates().at("crazed-zarn"));
    EXPECT_EQ(PlayState::dad->x, dadX);
    EXPECT_EQ(PlayState::dad->y, dadY);
}

TEST(SongEvents, Singularity) {
    HeldScreen s(storySong("Singularity", 8));
    // The glitch goes 0.8, 0, 0.8, 0, 0.8 over beats 136, 392, 456, 520 and 584, so each of these
    // rows needs its own beat to act.
    walk(s, {
        {100, "the tint held on; the special animation beside the opponent",
         [](PlayState& p) { return alpha(p.camTint) == 1 && besideOpponent(p); }},
        {136, "white flash; the glitch shows", [](PlayState& p) { return flashing(*p.camGame) && alpha(p.bgGlitch) == 0.8; }},
        {198, "a quick zoom to 0.9", [](PlayState&) { return std::abs(FlxG::camera->zoom() - 0.9) < 0.01; }, 0.6},
        {231, "the scream in the opponent's place",
         [](PlayState& p) { return anim(p.specialAnim, "scream") && PlayState::dad->alpha == 0 && alpha(p.specialAnim) == 1; }},
        {232, "the opponent back; the rest zoom 0.85",
         [](PlayState& p) { return PlayState::dad->alpha == 1 && alpha(p.specialAnim) == 0 && p.defaultCamZoom == 0.85; }},
        {256, "the rest zoom 0.6", [](PlayState& p) { return p.defaultCamZoom == 0.6; }},
        {390, "the opponent hidden", [](PlayState&) { return PlayState::dad->alpha == 0; }},
        {392, "back; the glitch gone", [](PlayState& p) { return PlayState::dad->alpha == 1 && alpha(p.bgGlitch) == 0; }},
        {456, "the glitch again", [](PlayState& p) { return alpha(p.bgGlitch) == 0.8; }},
        {520, "gone", [](PlayState& p) { return alpha(p.bgGlitch) == 0; }},
        {583, "the opponent winds up", [](PlayState&) { return dadAnim("windup"); }},
        {584, "white flash; the special animation pulls",
         [](PlayState& p) { return flashing(*p.camGame) && anim(p.specialAnim, "succ") && alpha(p.bgGlitch) == 0.8; }},
        {680, "stunned", [](PlayState& p) { return anim(p.specialAnim, "stunned"); }},
        {690, "the opponent back", [](PlayState& p) { return PlayState::dad->alpha == 1 && alpha(p.specialAnim) == 0; }},
        {711, "the tint still held on", [](PlayState& p) { return alpha(p.camTint) == 1; }},
        {712, "the fade starts, but the tint is held on over it", [](PlayState& p) { return alpha(p.camTint) == 1; }, 1.1},
        {728, "the defeat: the dark layers, glitch, broken hologram and crowd gone; the tint stays",
         [](PlayState& p) {
             if (alpha(p.camTint) != 1) return false;
             // The glitch must have left the scene's member list. Its alpha alone would not tell a
             // removed sprite from a hidden one.
             const bool glitchGone = std::find(p.members.begin(), p.members.end(), p.bgGlitch) == p.members.end();
             return anim(p.specialAnim, "defeat") && alpha(p.oblivionDark1) == 0 && alpha(p.oblivionDark3) == 0 &&
                    glitchGone && alpha(p.holoBroken) == 0 && alpha(p.neoBoppin) == 0 && PlayState::dad->alpha == 0;
         },
         1.3},
    });
}

// Inside a song's range she cheers once on a cheer beat however many frames it lasts; beat 111 of
// "Eggnog" is left out, and a negative beat never cheers.
TEST(SongEvents, CheersOncePerCheerBeat) {
    // One screen serves all the cases; only the song's name, the beat and the latch are changed
    // between them.
    HeldScreen s(StageFixture::setup("stage", "Eggnog"));
    auto& play = *s.play;
    play.allowedToHeadbang = true;
    struct Case {
        const char* song;
        int beat;
        bool cheers;
    } cases[] = {
        {"Eggnog", 15, true},  {"Eggnog", 111, false}, {"Eggnog", 119, true},   {"Eggnog", 223, false},
        {"Bopeebo", 7, true},  {"Bopeebo", -1, false}, {"Blammed", 34, true},   {"Blammed", 94, false},
        {"Cocoa", 15, true},   {"Cocoa", -1, false},   {"Philly Nice", 8, true}, {"Philly Nice", 184, false},
        {"Test", 7, false},
    };
    for (const auto& c : cases) {
        play.curSong = c.song;
        // Cleared for each case, or a cheer latched by the case before could silence this one.
        play.triggeredAlready = false;
        int cheers = 0;
        for (int frame = 0; frame < 4; ++frame) {
            // Forced back to a dance before every call, so "cheer" is seen only if this very call
            // started it. Without it one cheer would still be showing on the later frames and be
            // counted up to four times.
            PlayState::gf->playAnim("danceLeft", true);
            play.curBeat = c.beat;
            play.songEvents().cheer();
            cheers += PlayState::gf->currentAnimName() == "cheer";
        }
        EXPECT_EQ(cheers, c.cheers ? 1 : 0) << c.song << " beat " << c.beat;
    }
    // Outside the range the latch stays as it was; on a plain beat inside it, it clears.
    play.curSong = "Eggnog";
    // Beat 5 lies outside the range for "Eggnog" and beat 12 inside it without being a cheer beat,
    // so the same latch is first left alone and then cleared.
    play.triggeredAlready = true;
    play.curBeat = 5;
    play.songEvents().cheer();
    EXPECT_TRUE(play.triggeredAlready);
    play.curBeat = 12;
    play.songEvents().cheer();
    EXPECT_FALSE(play.triggeredAlready);
}

// Outside story mode the songs end without a fade; a beat's repeated frames start nothing new.
TEST(SongEvents, StoryOverlaysOnlyInStoryModeAndRulesDoNotPileUp) {
    HeldScreen s(StageFixture::setup("darkSpace", "Gravity"));
    auto& play = *s.play;
    // Every beat is tried with every song, 16 pairs, which includes each song's own ending: 237
    // "Weightless", 271 "Asteroids", 396 "Ultraviolet" and 572 "Gravity".
    for (int beat : {237, 271, 396, 572}) {
        for (const char* song : {"Weightless", "Asteroids", "Ultraviolet", "Gravity"}) {
            play.curSong = song;
            play.curBeat = beat;
            // The beat handler is not called here; these frames exercise the rules that the screen
            // runs on every frame while the beat stands still.
            s.h.steps(3);
        }
    }
    EXPECT_EQ(overlays(play), 0);
    EXPECT_EQ(play.camHUD->alpha, 1);

    play.curSong = "Gravity";
    play.curBeat = 340;
    // Two frames let the beat start its tweens. The next eight bring the total to about 0.17 s,
    // still short of the break at 0.3 s, so an unchanged count means the repeated frames added
    // none.
    s.h.steps(2);
    const size_t tweens = FlxTween::globalManager->list().size();
    s.h.steps(8);
    EXPECT_EQ(FlxTween::globalManager->list().size(), tweens);
}

// However long beat 340 lasts, the background breaks 0.3 s after its first frame, and only once.
TEST(SongEvents, GravityBreaksTheBackground03SecondsIntoBeat340) {
    HeldScreen s(StageFixture::setup("darkSpace", "Gravity"));
    auto& play = *s.play;
    ASSERT_TRUE(play.bgBreak);
    s.beat(340, "Gravity");
    // 17 and then 20 frames of 1/60 s bracket the 0.3 s mark from both sides, so a break that
    // comes too early fails as well as one that comes too late.
    s.h.steps(17);  // 0.28 s
    EXPECT_FALSE(anim(play.bgBreak, "break1"));
    s.h.steps(3);  // 0.33 s
    // An assertion, because the check below dereferences the current animation.
    ASSERT_TRUE(anim(play.bgBreak, "break1")) << "not yet broken 0.33 s into the beat";
    s.h.steps(30);
    const auto& breaking = *play.bgBreak->animation.curAnim();
    // Half a second later the animation must have moved on. Restarted on each frame it would still
    // be at frame 0; one short enough to have ended is accepted through its finished flag.
    EXPECT_TRUE(breaking.curFrame() > 0 || breaking.finished) << "the break was started again";
}

// The vocals go quiet on beats 128 to 130 and stay so until the next note turns them up.
TEST(SongEvents, BopeeboMutesTheVocals) {
    PlaySession::Setup setup = StageFixture::setup("stage", "Bopeebo");
    // Set on the chart before the screen is built, so that the song has a vocals track to mute.
    setup.song["needsVoices"] = true;
    HeldScreen s(setup);
    auto& play = *s.play;
    ASSERT_TRUE(play.vocals);
    play.curBeat = 127;
    s.h.steps(2);
    EXPECT_EQ(play.vocals->volume, 1);
    play.curBeat = 128;
    s.h.steps(2);
    EXPECT_EQ(play.vocals->volume, 0);
    // The clock is held before the song, so no note is reached that could turn the vocals up. A
    // volume still at 0 shows that leaving the muted beats does not restore it by itself.
    play.curBeat = 131;
    s.h.steps(2);
    EXPECT_EQ(play.vocals->volume, 0);
}

// On a real run from beat 706: the tint covers the scene on every frame, through the fade started at
// beat 712 and after it.
TEST(SongEvents, SingularityTintStaysOnThroughItsFade) {
    // Built without HeldScreen, whose clock stands still: here the song's own time has to carry
    // the beat forward.
    PlaySession::Setup setup;
    setup.title = "Singularity";
    setup.settings = {{"botplay", true}};
    // In milliseconds: at 360 beats a minute a beat lasts 166.7 ms, so the run starts near 117667
    // ms, about one second before beat 712.
    setup.startTime = 706 * 60000.0 / 360;
    TestHarness h(PlaySession::options(setup));
    const auto play = h.stateAs<PlayState>();
    ASSERT_TRUE(play && play->camTint);
    play->camHUD->visible = false;
    const auto meanOf = [&] {
        const auto picture = h.cameraPicture(*play->camGame);
        double sum = 0;
        // Four values a pixel, with the alpha skipped. The result is the mean of red, green and
        // blue added together, not of one channel.
        for (size_t i = 0; i < picture.rgba.size(); i += 4) sum += picture.rgba[i] + picture.rgba[i + 1] + picture.rgba[i + 2];
        return sum / (picture.rgba.size() / 4);
    };
    while (play->curBeat < 712) h.step(1.0 / 30);
    // 78 frames of 1/30 s are 15.6 beats, which ends the loop shortly before the defeat at beat
    // 728.
    for (int i = 0; i < 78; ++i) {  // 2.6 s: past the whole fade
        h.step(1.0 / 30);
        ASSERT_EQ(play->camTint->alpha, 1) << "frame " << i << " of beat 712 on";
    }
    EXPECT_GT(play->curBeat, 720);
    // Measured before the tint is hidden and compared one frame later, so little else in the scene
    // has time to change. An alpha of 1 does not prove that the tint is drawn; this difference
    // does. The bound of 4 applies to the three channels together, about 1.3 each.
    const double tinted = meanOf();
    play->camTint->visible = false;
    h.step(1.0 / 30);
    EXPECT_GT(std::abs(meanOf() - tinted), 4) << "the tint is not drawn over the scene";
}
