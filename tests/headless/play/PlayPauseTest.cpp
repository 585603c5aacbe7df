// Pause and resume: the song stands still under the pause menu and comes back with clock, music and
// vocals together; the 20 ms resync; the pause menu's restart and exit.
#include <gtest/gtest.h>

#include "core/FlxG.h"
#include "input/FlxKey.h"
#include "menus/FreeplayState.h"
#include "play/PlayState.h"
#include "rhythm/Conductor.h"
#include "scenes/AltPauseState.h"
#include "scenes/PauseSubState.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"
#include "support/OutputLatency.h"
#include "support/PlayScript.h"

namespace {

PlaySession::Setup voicedSong() {
    PlaySession::Setup setup;
    setup.song = PlaySession::chart({{true, {{20000, 0}}}}, 120, 1, "Tutorial", true);
    return setup;
}

void tap(TestHarness& harness, int keyCode) {
    harness.keyDown(keyCode);
    harness.step();
    harness.keyUp(keyCode);
    harness.step();
}

// Plays to 3 s and opens the pause menu.
std::shared_ptr<PlayState> pauseAtThreeSeconds(PlayScript& script) {
    script.harness().seed(987654321);  // small seeds draw a tiny first number: the rare pause
    script.startSong();
    script.stepTo(3000);
    tap(script.harness(), FlxKey::ENTER);
    return script.play();
}

TEST(PlayPause, ResumingPutsClockMusicAndVocalsBackTogether) {
    PlayScript script(voicedSong());
    auto& harness = script.harness();
    const auto play = pauseAtThreeSeconds(script);
    ASSERT_TRUE(std::dynamic_pointer_cast<PauseSubState>(play->subState()));
    EXPECT_TRUE(play->paused);
    EXPECT_FALSE(FlxG::sound.music->playing());
    EXPECT_FALSE(play->vocals->playing());
    const double heldAt = Conductor::songPosition;
    const double musicAt = FlxG::sound.music->time();
    harness.steps(60);
    EXPECT_EQ(Conductor::songPosition, heldAt);
    EXPECT_EQ(FlxG::sound.music->time(), musicAt);

    tap(harness, FlxKey::ENTER);  // "Resume"
    harness.step();               // the screen's first frame after the overlay has gone
    EXPECT_FALSE(play->subState());
    EXPECT_FALSE(play->paused);
    EXPECT_TRUE(FlxG::sound.music->playing());
    EXPECT_TRUE(play->vocals->playing());
    EXPECT_NEAR(Conductor::songPosition, FlxG::sound.music->time(), 1);
    EXPECT_NEAR(play->vocals->time(), FlxG::sound.music->time(), 1);
    EXPECT_NEAR(Conductor::songPosition, heldAt, 3 * 1000 / 60.0);
}

TEST(PlayPause, WithOutputLatencyResumingRunsWithoutAStep) {
    const AddedOutputLatency latency(40);
    PlayScript script(voicedSong());
    auto& harness = script.harness();
    const auto play = pauseAtThreeSeconds(script);
    ASSERT_TRUE(play->paused);
    const double heldAt = Conductor::songPosition;
    harness.steps(30);
    tap(harness, FlxKey::ENTER);  // "Resume", and the screen's first frame after the overlay
    EXPECT_NEAR(Conductor::songPosition, heldAt, 1e-6) << "the clock goes on from where it stood";
    double lastMs = Conductor::songPosition;
    for (int frame = 2; frame <= 30; ++frame) {
        harness.step();
        SCOPED_TRACE("frame " + std::to_string(frame));
        ASSERT_FALSE(play->paused);
        EXPECT_GT(Conductor::songPosition, lastMs) << "the clock never steps back";
        lastMs = Conductor::songPosition;
        if (frame * 1000 / 60.0 < 40 + 1000 / 60.0) continue;  // the resume is still on its way
        EXPECT_NEAR(FlxG::sound.music->time(), Conductor::songPosition, 1.0);
        EXPECT_NEAR(play->vocals->time(), Conductor::songPosition, 1.0);
    }
}

TEST(PlayPause, TheClockFollowsTheMusicOnlyPastTwentyMillisecondsOfDrift) {
    for (const double skewMs : {19.5, 20.5}) {
        PlayScript script(voicedSong());
        script.startSong();
        script.stepTo(2000);
        script.harness().skewAudio(skewMs);
        script.stepTo(Conductor::songPosition + 300);  // a few steps of 125 ms
        const double drift = FlxG::sound.music->time() - Conductor::songPosition;
        EXPECT_NEAR(drift, skewMs > 20 ? 0 : skewMs, 1) << skewMs;
        EXPECT_NEAR(script.play()->vocals->time(), FlxG::sound.music->time(), skewMs > 20 ? 1 : 1e9) << skewMs;
    }
}

TEST(PlayPause, RestartMakesAFreshScreenAndExitLeavesForTheList) {
    PlayScript script(voicedSong());
    auto& harness = script.harness();
    harness.seed(987654321);  // small seeds draw a tiny first number: the rare pause
    script.startSong();
    const auto first = script.play();
    const Value chart = PlayState::SONG;
    tap(harness, FlxKey::ENTER);
    tap(harness, FlxKey::DOWN);
    tap(harness, FlxKey::ENTER);  // "Restart Song"
    harness.step();
    const auto second = script.play();
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    EXPECT_EQ(PlayState::instance, second);
    EXPECT_EQ(PlayState::SONG, chart);
    EXPECT_EQ(second->health, 1);
    EXPECT_TRUE(second->startingSong);

    script.startSong();
    tap(harness, FlxKey::ENTER);
    tap(harness, FlxKey::UP);  // wraps to "Exit to menu"
    tap(harness, FlxKey::ENTER);
    harness.step();
    EXPECT_TRUE(harness.stateAs<FreeplayState>());  // free play goes back to its list
    EXPECT_FALSE(PlayState::loadRep);
    EXPECT_EQ(PlayState::startTime, 0);
}

}  // namespace

namespace {

// One pause in a thousand opens the full-screen pause instead; seed 1 draws it first (the generator
// starts tiny from a small seed).
TEST(PlayPause, TheRarePauseIsAScreenOfItsOwn) {
    PlayScript script(voicedSong());
    script.harness().seed(1);
    script.startSong();
    tap(script.harness(), FlxKey::ENTER);
    EXPECT_TRUE(script.harness().stateAs<AltPauseState>());
    EXPECT_TRUE(script.harness().traced("ALT PAUSE EASTER EGG"));
}

}  // namespace
