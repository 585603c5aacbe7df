// The beat handler driven beat by beat on a song screen: camera bumps by song and beat, the opponent's
// return to idle, the girlfriend's dance speed, and the song beats of the player's "hey" and the cheers.
#include <gtest/gtest.h>

#include "animation/FlxAnimation.h"
#include "characters/Boyfriend.h"
#include "characters/Character.h"
#include "core/FlxG.h"
#include "display/FlxSprite.h"
#include "headless/play/stage/StageFixture.h"
#include "play/PlayState.h"
#include "play/stage/BeatHandler.h"
#include "render/FlxCamera.h"
#include "save/FlxSave.h"

namespace {

PlaySession::Setup withOpponent(const std::string& opponent, const std::string& title = "Tutorial") {
    PlaySession::Setup setup = StageFixture::setup("stage", title);
    setup.song["player2"] = opponent;
    return setup;
}

}  // namespace

TEST(BeatHandler, CameraBumpsBySongAndBeat) {
    StageFixture::HeldScreen s(withOpponent("dad", "Test"));
    auto& play = *s.play;
    struct Case {
        const char* song;
        int beat;
        double glitchAlpha;  // < 0: no glitch sprite
        bool camZooming, camzoom;
        double zoom;
        double gameGain, hudGain;
    } cases[] = {
        {"Milf", 168, -1, true, true, 1.05, 0.03, 0.06},           // its range, then the regular bump
        {"Milf", 169, -1, true, true, 1.05, 0.015, 0.03},
        {"Milf", 201, -1, true, true, 1.05, 0, 0},
        {"Event Horizon", 392, -1, true, true, 1.05, 0.03, 0.06},
        {"Singularity", 460, 0, true, true, 1.05, 0.05, 0.08},     // glitch hidden: the regular bump on 4s
        {"Singularity", 460, 0.8, true, true, 1.05, 0.06, 0.08},   // glitch shown: a bump on every beat
        {"Singularity", 461, 0.8, true, true, 1.05, 0.06, 0.08},
        {"Singularity", 469, 0.8, true, true, 1.05, 0.025, 0.03},
        {"Singularity", 600, 0.8, true, true, 1.05, 0, 0},         // none from 600 while the glitch shows
        {"Singularity", 600, 0, true, true, 1.05, 0.015, 0.03},
        {"Test", 4, -1, true, true, 1.05, 0.015, 0.03},
        {"Test", 5, -1, true, true, 1.05, 0, 0},
        {"Test", 4, -1, false, true, 1.05, 0, 0},                 // camZooming off
        {"Test", 4, -1, true, false, 1.05, 0, 0},                 // the save's camzoom off
        {"Milf", 168, -1, true, true, 1.34, 0.015, 0.03},          // the second bump finds 1.355
        {"Test", 4, -1, true, true, 1.35, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.song) + " beat " + std::to_string(c.beat));
        FlxG::save.set("camzoom", c.camzoom);
        play.camZooming = c.camZooming;
        play.bgGlitch = nullptr;
        if (c.glitchAlpha >= 0) {
            play.bgGlitch = std::make_shared<FlxSprite>();
            play.bgGlitch->setAlpha(c.glitchAlpha);
        }
        FlxG::camera->setZoom(c.zoom);
        play.camHUD->setZoom(1);
        s.beat(c.beat, c.song);
        EXPECT_NEAR(FlxG::camera->zoom() - c.zoom, c.gameGain, 1e-9);
        EXPECT_NEAR(play.camHUD->zoom() - 1, c.hudGain, 1e-9);
    }
}

// The opponent dances again on idle beats once its animation has shown frame 10; "wink" is left alone.
TEST(BeatHandler, TheOpponentReturnsToIdleFromFrameTen) {
    StageFixture::HeldScreen s(withOpponent("zarn", "Test"));
    auto& dad = *PlayState::dad;
    struct Case {
        const char* anim;
        int frame;
        int beat;
        bool danced;
    } cases[] = {
        {"singLEFT", 9, 2, false}, {"singLEFT", 10, 2, true}, {"singLEFT", 11, 3, false},  // not an idle beat
        {"wink", 10, 2, false},
    };
    for (const auto& c : cases) {
        dad.playAnim(c.anim, true);
        dad.animation.curAnim()->setCurFrame(c.frame);
        s.beat(c.beat, "Test");
        EXPECT_EQ(dad.currentAnimName() == "idle", c.danced) << c.anim << " at frame " << c.frame;
    }
}

// gfSpeed and idleBeat below 1 count as 1 (no division by zero) and keep what was written.
TEST(BeatHandler, DanceSpeedsBelowOneCountAsOne) {
    StageFixture::HeldScreen s(withOpponent("dad", "Test"));
    auto& play = *s.play;
    play.gfSpeed = 0;
    play.idleBeat = -3;
    PlayState::gf->playAnim("cheer", true);
    PlayState::boyfriend->playAnim("hey", true);
    s.beat(3, "Test");
    EXPECT_NE(PlayState::gf->currentAnimName(), "cheer");
    EXPECT_EQ(PlayState::boyfriend->currentAnimName(), "idle");
    EXPECT_EQ(play.gfSpeed, 0);
    EXPECT_EQ(play.idleBeat, -3);
}

TEST(BeatHandler, TutorialCheersOnBeats31And47) {
    StageFixture::HeldScreen s(withOpponent("gf", "Tutorial"));
    for (int beat : {15, 31, 47, 63}) {
        PlayState::boyfriend->playAnim("idle", true);
        s.beat(beat, "Tutorial");
        const bool cheers = beat == 31 || beat == 47;
        EXPECT_EQ(PlayState::boyfriend->currentAnimName() == "hey", cheers) << beat;
        EXPECT_EQ(PlayState::dad->currentAnimName() == "cheer", cheers) << beat;
    }
}

// Passing "Weightless" beat 232 again (a song replayed from before it) toggles the latch back.
TEST(BeatHandler, WeightlessBeat232CheersEveryOtherPass) {
    StageFixture::HeldScreen s(withOpponent("zarn", "Weightless"));
    auto& play = *s.play;
    std::vector<bool> cheered;
    for (int pass = 0; pass < 3; ++pass) {
        PlayState::gf->playAnim("danceLeft", true);
        s.beat(232, "Weightless");
        cheered.push_back(PlayState::gf->currentAnimName() == "cheer");
    }
    EXPECT_EQ(cheered, (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(play.triggeredAlready);
    s.beat(234, "Weightless");
    EXPECT_EQ(PlayState::boyfriend->currentAnimName(), "hey");
    s.beat(18, "Weightless");
    EXPECT_EQ(PlayState::dad->currentAnimName(), "wink");
}

TEST(BeatHandler, BopeeboHeyOnEveryEighthBeat) {
    StageFixture::HeldScreen s(withOpponent("dad", "Bopeebo"));
    for (int beat : {7, 8, 15, -1}) {
        PlayState::boyfriend->playAnim("singUP", true);
        s.beat(beat, "Bopeebo");
        EXPECT_EQ(PlayState::boyfriend->currentAnimName() == "hey", beat % 8 == 7) << beat;
    }
}
