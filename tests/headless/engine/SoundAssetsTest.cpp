// Sounds loaded by asset id from the generated tree: decoded once through the asset cache.
#include <gtest/gtest.h>

#include "assets/Assets.h"
#include "core/MonotonicClock.h"
#include "core/Trace.h"
#include "sound/AudioDevice.h"
#include "sound/FlxSound.h"
#include "sound/Sound.h"
#include "support/TestPaths.h"

namespace {
// Plays sounds from the songs manifest on a loopback device under a hand-driven clock, so the
// position moves only as far as a test advances it. A fatal failure in SetUp skips the test body,
// but TearDown still runs and puts the shared clock, trace and asset state back.
class SoundAssets : public ::testing::Test {
protected:
    void SetUp() override {
        MonotonicClock::setManual(true);
        TraceSink::setCapturing(true);
        TraceSink::setEcho(false);
        Assets::setRootPath(TestPaths::assetRoot());
        ASSERT_TRUE(Assets::loadManifest("songs"));
        ASSERT_TRUE(AudioDevice::open(AudioDevice::Mode::Loopback));
    }
    void TearDown() override {
        AudioDevice::close();
        Assets::cache.clear();
        Assets::unloadAll();
        TraceSink::setCapturing(false);
        MonotonicClock::setManual(false);
    }
};
}  // namespace

TEST_F(SoundAssets, ASongsTracksLoadByIdAndShareOneDecodedBuffer) {
    const std::string inst = "songs:assets/songs/tutorial/Inst.ogg";
    FlxSound first, second, voices;
    first.loadEmbedded(inst);
    second.loadEmbedded(inst);
    voices.loadEmbedded("songs:assets/songs/tutorial/Voices.ogg");
    ASSERT_FALSE(first.empty());
    EXPECT_GT(first.length(), 10000.0);
    EXPECT_DOUBLE_EQ(voices.length(), first.length());  // the generator writes both to the song's length
    // Both returned pointers live until the comparison ends, so equal addresses mean one shared
    // object, not a reused allocation.
    EXPECT_EQ(Assets::getSound(inst).get(), Assets::getSound(inst).get());

    first.play();
    // Clock and mix move by the same 100 ms, so the position read next should be 100, give or take
    // 1.
    MonotonicClock::advanceMs(100);
    AudioDevice::renderLoopbackMs(100);
    EXPECT_NEAR(first.time(), 100.0, 1.0);
}

TEST_F(SoundAssets, AMissingIdGivesAnEmptySoundAndNamesIt) {
    FlxSound sound;
    sound.loadEmbedded("songs:assets/songs/tutorial/Nothing.ogg");
    EXPECT_TRUE(sound.empty());
    // Needs the capturing turned on in SetUp; the fragment leaves out the "songs:" prefix.
    EXPECT_TRUE(TraceSink::contains("assets/songs/tutorial/Nothing.ogg"));
    sound.play();
    EXPECT_FALSE(sound.playing());
}
