// A video's sound track plays through the engine's sound on the loopback device: the tone of the
// generated clip is heard while the video plays, held while it is paused, and absent with sound off.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "TestMedia.h"
#include "core/FlxState.h"
#include "sound/AudioDevice.h"
#include "sound/FlxSound.h"
#include "support/TestHarness.h"
#include "support/TestPaths.h"
#include "video/WebmIoFile.h"
#include "video/WebmPlayer.h"

using assetgen::TestMedia;

namespace {

struct Heard {
    double rms = 0;
    double frequencyHz = 0;  // from the rising zero crossings of the left channel
};

Heard listen(double ms) {
    const int rate = AudioDevice::sampleRate();
    const std::vector<std::int16_t> mix = AudioDevice::renderLoopback(int(ms * rate / 1000));
    double sum = 0;
    int crossings = 0;
    for (size_t i = 0; i + 2 < mix.size(); i += 2) {
        sum += double(mix[i]) * mix[i];
        if (mix[i] < 0 && mix[i + 2] >= 0) ++crossings;
    }
    const size_t frames = mix.size() / 2;
    return {std::sqrt(sum / std::max<size_t>(frames, 1)) / 32768.0, crossings * double(rate) / std::max<size_t>(frames, 1)};
}

class VideoSound : public ::testing::Test {
protected:
    TestHarness h{[] {
        TestHarness::Options o;
        o.initialState = [] { return std::make_shared<FlxState>(); };
        o.loopbackAudio = true;
        return o;
    }()};
    WebmPlayer player;
};

TEST_F(VideoSound, TheToneIsHeardWhileItPlaysAndStopsWithThePause) {
    ASSERT_EQ(AudioDevice::mode(), AudioDevice::Mode::Loopback);
    player.openStream(WebmIoFile(TestPaths::media(TestMedia::toneClip)), true);
    ASSERT_TRUE(player.sound());
    EXPECT_NEAR(player.sound()->length(), 1000, 60);
    EXPECT_LT(listen(100).rms, 0.001) << "silent until it plays";

    player.restart();
    listen(50);  // the tone's onset
    const Heard playing = listen(300);
    EXPECT_GT(playing.rms, 0.1);
    EXPECT_NEAR(playing.frequencyHz, TestMedia::toneHz, 10);

    player.changePlaying(false);
    EXPECT_LT(listen(200).rms, 0.001);
    player.changePlaying(true);
    EXPECT_GT(listen(200).rms, 0.1) << "resumed";
    player.stop();
    EXPECT_LT(listen(200).rms, 0.001);
}

TEST_F(VideoSound, WithSoundOffNothingIsHeard) {
    player.openStream(WebmIoFile(TestPaths::media(TestMedia::toneClip)), false);
    EXPECT_EQ(player.sound(), nullptr);
    player.restart();
    EXPECT_LT(listen(300).rms, 0.001);
}

}  // namespace
