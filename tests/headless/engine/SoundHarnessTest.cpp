// The sound clock inside the game loop: the harness advances the clock, renders the loopback mix and
// runs a frame, so a song clock advanced by frame time stays on the music's time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/FlxG.h"
#include "core/FlxState.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"
#include "sound/Sound.h"
#include "support/TestHarness.h"
#include "unit/engine/SoundFixtures.h"

namespace {

std::shared_ptr<Sound> noise(int ms) { return Sound::fromPcm(SoundFixtures::noise(ms, 44100, 8000), 1, 44100); }

// Starts a song on its first update and runs a song clock on frame time, as the gameplay screen does.
struct SongState : FlxState {
    double songPositionMs = 0;
    double worstDriftMs = 0;
    double lastDriftMs = 0;
    bool started = false;
    std::shared_ptr<FlxSound> hitSound;

    void update(double elapsed) override {
        FlxState::update(elapsed);
        if (!started) {
            started = true;
            FlxG::sound.playMusic(noise(20000), 1.0, false);
            hitSound = std::make_shared<FlxSound>();
            hitSound->loadEmbedded(noise(500), true);
            FlxG::sound.list.add(hitSound);
            hitSound->play();
            return;
        }
        songPositionMs += elapsed * 1000.0;
        lastDriftMs = FlxG::sound.music->time() - songPositionMs;
        worstDriftMs = std::max(worstDriftMs, std::abs(lastDriftMs));
    }
};

TestHarness::Options songOptions() {
    TestHarness::Options options;
    options.initialState = [] { return std::make_shared<SongState>(); };
    options.loopbackAudio = true;
    options.updateFramerate = 60;
    return options;
}

class SoundHarness : public ::testing::Test {
protected:
    void TearDown() override {
        if (FlxG::sound.music) FlxG::sound.music->destroy();
        FlxG::sound.music.reset();
    }
};

}  // namespace

TEST_F(SoundHarness, TheSongClockStaysOnTheMusicForTenSeconds) {
    TestHarness h(songOptions());
    h.steps(601);
    const auto song = h.stateAs<SongState>();
    ASSERT_TRUE(song && song->started);
    EXPECT_NEAR(song->songPositionMs, 10000.0, 1e-6);
    EXPECT_LE(song->worstDriftMs, 1.0);
    EXPECT_TRUE(FlxG::sound.music->playing());
}

TEST_F(SoundHarness, ASkewShowsAsDriftAtTheNextFrame) {
    TestHarness h(songOptions());
    h.steps(100);
    FlxG::sound.skewAudio(25.0);
    h.step();
    EXPECT_NEAR(h.stateAs<SongState>()->lastDriftMs, 25.0, 1.0);  // past the 20 ms resync threshold
}

TEST_F(SoundHarness, MusicPlaysOnThroughASwitchAndListedSoundsGo) {
    TestHarness h(songOptions());
    h.steps(60);
    const auto hitSound = h.stateAs<SongState>()->hitSound;
    ASSERT_TRUE(hitSound && hitSound->playing());
    const double before = FlxG::sound.music->time();
    FlxG::switchState(std::make_shared<FlxState>());
    h.steps(30);
    EXPECT_TRUE(hitSound->destroyed());
    EXPECT_FALSE(FlxG::sound.list.contains(hitSound));
    EXPECT_NEAR(FlxG::sound.music->time(), before + 500.0, 1.0);
}
