// The game-over overlay: the character and audio by the player's key, the camera cue at frame 12 of
// the fall, the loop on the beat, the retry 2.7 s after accept, and leaving with back.
#include <gtest/gtest.h>

#include "characters/Boyfriend.h"
#include "headless/scenes/OverlayFixture.h"
#include "input/FlxKey.h"
#include "menus/FreeplayState.h"
#include "menus/StoryMenuState.h"
#include "render/FlxCamera.h"
#include "scenes/GameOverSubstate.h"
#include "sound/FlxSoundFrontEnd.h"
#include "sound/Sound.h"

namespace {
struct GameOver : OverlayFixture {
    std::shared_ptr<GameOverSubstate> over;

    void openGameOver(const std::string& player = "bf") {
        PlayState::SONG["player1"] = player;
        over = std::make_shared<GameOverSubstate>(700, 350);
        open(over);
    }
    std::string anim() const { return over->bf->currentAnimName(); }
    // Steps until the fall has run out (the loop music starts); false if it never does.
    bool stepThroughTheFall() {
        for (int i = 0; i < 300 && !over->startVibin; ++i) h->step();
        return over->startVibin;
    }
    // Whether a listed sound plays the asset of this id (told apart by their lengths).
    static bool listed(const std::string& id) {
        const double length = Assets::getSound(id)->length();
        for (const auto& sound : FlxG::sound.list.members())
            if (sound->length() == length) return true;
        return false;
    }
};
}  // namespace

TEST_F(GameOver, ThePixelArtPlayerFallsWithItsOwnCharacterAndAudio) {
    struct Case {
        const char* player;
        const char* dead;
        const char* suffix;
    };
    for (const Case& c : {Case{"bf", "bf", ""}, Case{"bf-car", "bf", ""}, Case{"bf-christmas", "bf", ""},
                          Case{"bf-pixel", "bf-pixel-dead", "-pixel"}}) {
        SCOPED_TRACE(c.player);
        resetStatics();
        freshSongScreen();
        openGameOver(c.player);
        EXPECT_EQ(over->bf->curCharacter, c.dead);
        EXPECT_EQ(over->stageSuffix, c.suffix);
        EXPECT_EQ(anim(), "firstDeath");
        EXPECT_TRUE(listed(Paths::sound(std::string("qvt_loss_sfx") + c.suffix)));
        EXPECT_EQ(Conductor::bpm, 100);
        ASSERT_TRUE(stepThroughTheFall());
        ASSERT_TRUE(FlxG::sound.music);
        EXPECT_EQ(FlxG::sound.music->length(), Assets::getSound(Paths::music(std::string("gameOver") + c.suffix))->length());
        EXPECT_TRUE(FlxG::sound.music->looped);
        press(FlxKey::ENTER);
        EXPECT_TRUE(listed(Paths::music(std::string("gameOverEnd") + c.suffix)));
        EXPECT_FALSE(FlxG::sound.music->playing());
        h->steps(180);  // to the new song screen
        EXPECT_TRUE(h->stateAs<PlayState>());
    }
}

TEST_F(GameOver, TheCameraFollowsFromTheFallsFrame12AndTheLoopKeepsTheBeat) {
    FlxG::camera->scroll.set(300, 200);
    openGameOver();
    EXPECT_EQ(FlxG::camera->scroll.x, 0);
    EXPECT_FALSE(FlxG::camera->following());
    int followedAt = -1;  // the fall's frame shown when the camera first follows
    for (int i = 0; i < 100 && followedAt < 0 && anim() == "firstDeath"; ++i) {
        h->step();
        if (FlxG::camera->following()) followedAt = over->bf->animation.curAnim()->curFrame();
    }
    EXPECT_EQ(followedAt, 12);

    ASSERT_TRUE(stepThroughTheFall());
    h->step();
    EXPECT_EQ(anim(), "deathLoop");
    // The clock follows the loop music; every 600 ms beat starts the loop animation again.
    h->steps(50);
    EXPECT_NEAR(Conductor::songPosition, FlxG::sound.music->time(), 1);
    const int beat = over->curBeat;
    while (over->curBeat == beat) h->step();
    EXPECT_EQ(anim(), "deathLoop");
    EXPECT_LE(over->bf->animation.curAnim()->curFrame(), 1) << "restarted on the beat";
}

TEST_F(GameOver, AcceptRetries2Point7SecondsLaterKeepingAReplayAndNeverLoops) {
    PlayState::loadRep = true;
    PlayState::startTime = 5000;
    openGameOver();
    h->steps(3);  // still falling
    press(FlxKey::ENTER);
    EXPECT_EQ(anim(), "deathConfirm");
    EXPECT_EQ(PlayState::startTime, 0);
    press(FlxKey::ENTER);  // ignored: one retry
    // 2 frames of the presses are behind; the wait and the fade take 2.7 s.
    h->steps(int(2.7 * 60) - 4);
    EXPECT_EQ(h->state(), songScreen);
    EXPECT_FALSE(over->startVibin) << "the loop never starts after a retry";
    EXPECT_NE(anim(), "deathLoop");
    h->steps(3);
    EXPECT_TRUE(h->stateAs<PlayState>());
    EXPECT_TRUE(PlayState::loadRep) << "a lost replay is played again as a replay";
}

TEST_F(GameOver, BackLeavesForTheMenuOfTheSongsMode) {
    for (const bool story : {true, false}) {
        SCOPED_TRACE(story);
        resetStatics();
        PlayState::isStoryMode = story;
        PlayState::loadRep = true;
        PlayState::startTime = 5000;
        freshSongScreen();
        openGameOver();
        ASSERT_TRUE(stepThroughTheFall());
        press(FlxKey::ESCAPE);
        EXPECT_TRUE(story ? bool(h->stateAs<StoryMenuState>()) : bool(h->stateAs<FreeplayState>()));
        EXPECT_FALSE(PlayState::loadRep);
        EXPECT_EQ(PlayState::startTime, 5000);
        // The game-over music is gone; the menu plays its own (the story menu restarts the menu music,
        // the free-play list its preview).
    }
}
