// The sound clock on the loopback device: the harness renders the mix itself, so FlxSound::time can be
// compared with the frames actually rendered, and the rendered output with the source samples.
// The mixer ramps the gain over one render when a source starts or its gain changes (no clicks), so
// right after those the output is checked by where it lines up with the source, not sample by sample.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/MonotonicClock.h"
#include "core/Trace.h"
#include "sound/AudioDevice.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"
#include "sound/Sound.h"
#include "unit/engine/SoundFixtures.h"

namespace {

constexpr int kRate = 44100;
constexpr int kChunkFrames = 441;  // 10 ms
constexpr double kPeak = 10000.0;
constexpr int kMaxLag = 64;  // frames searched each way when lining output up with the source

double framesToMs(long long frames) { return double(frames) * 1000.0 / kRate; }

class SoundClock : public ::testing::Test {
protected:
    void SetUp() override {
        MonotonicClock::setManual(true);
        TraceSink::setCapturing(true);
        TraceSink::setEcho(false);
        ASSERT_TRUE(AudioDevice::open(AudioDevice::Mode::Loopback));
        ASSERT_EQ(AudioDevice::sampleRate(), kRate);
        FlxG::sound.volume = 1.0;
        FlxG::sound.muted = false;
    }
    void TearDown() override {
        AudioDevice::setAddedLatencyMs(0.0);
        if (FlxG::sound.music) FlxG::sound.music->destroy();
        FlxG::sound.music.reset();
        FlxG::sound.destroyNonPersistent();
        AudioDevice::close();
        TraceSink::setCapturing(false);
        MonotonicClock::setManual(false);
    }

    static std::vector<std::int16_t> noise(int ms) { return SoundFixtures::noise(ms, kRate, int(kPeak)); }

    static std::int16_t sourceAt(const std::vector<std::int16_t>& source, long long frame, long long wrapFrames) {
        if (wrapFrames > 0) frame %= wrapFrames;
        return frame >= 0 && frame < (long long)source.size() ? source[frame] : 0;
    }

    // The shift (frames) at which the output's left channel lines up best with the source from
    // `sourceFrame`: 0 when the output is what `time` says is heard.
    static int lagOf(const std::vector<std::int16_t>& out, const std::vector<std::int16_t>& source,
                     long long sourceFrame, long long wrapFrames = 0) {
        int best = kMaxLag + 1;
        double bestScore = 0;
        for (int lag = -kMaxLag; lag <= kMaxLag; ++lag) {
            double score = 0;
            for (std::size_t j = 0; j < out.size() / 2; ++j)
                score += out[2 * j] * double(sourceAt(source, sourceFrame + (long long)j + lag, wrapFrames));
            if (score > bestScore) {
                bestScore = score;
                best = lag;
            }
        }
        return best;
    }

    // One harness step: the clock first, then the mix of that step.
    std::vector<std::int16_t> step(int frames = kChunkFrames) {
        MonotonicClock::advanceMs(framesToMs(frames));
        rendered_ += frames;
        return AudioDevice::renderLoopback(frames);
    }

    // The output's left channel against the source from `sourceFrame`, scaled by the output gain
    // (fitted on the first call; unity for a mono source). Returns the largest difference in sample units.
    double mismatch(const std::vector<std::int16_t>& out, const std::vector<std::int16_t>& source,
                    long long sourceFrame, long long wrapFrames = 0) {
        if (outputGain_ == 0.0) {
            double dot = 0, norm = 0;
            for (std::size_t j = 0; j < out.size() / 2; ++j) {
                dot += out[2 * j] * double(source[sourceFrame + j]);
                norm += double(source[sourceFrame + j]) * source[sourceFrame + j];
            }
            outputGain_ = dot / norm;
        }
        double worst = 0;
        for (std::size_t j = 0; j < out.size() / 2; ++j) {
            const double expected = outputGain_ * sourceAt(source, sourceFrame + (long long)j, wrapFrames);
            worst = std::max(worst, std::abs(out[2 * j] - expected));
        }
        return worst;
    }

    static std::size_t tracesWith(const std::string& fragment) {
        const auto lines = TraceSink::lines();
        return std::count_if(lines.begin(), lines.end(), [&](const TraceLine& l) { return l.text.find(fragment) != std::string::npos; });
    }

    static int peakOf(const std::vector<std::int16_t>& out) {
        int peak = 0;
        for (std::size_t j = 0; j < out.size(); j += 2) peak = std::max(peak, std::abs(int(out[j])));
        return peak;
    }

    long long rendered_ = 0;  // frames rendered since the test started
    double outputGain_ = 0.0;
};

constexpr double kSampleTolerance = 40.0;  // dither and rounding; a one-frame shift is thousands

}  // namespace

TEST_F(SoundClock, TimeIsTheRenderedPositionForTenSeconds) {
    const auto pcm = noise(10000);
    FlxSound sound;
    sound.loadEmbedded(Sound::fromPcm(pcm, 1, kRate));
    int completions = 0;
    sound.onComplete = [&] { ++completions; };
    sound.play();
    double previous = sound.time();
    EXPECT_EQ(previous, 0.0);
    for (int chunk = 0; chunk < 1000; ++chunk) {
        const long long startFrame = rendered_;
        const auto out = step();
        ASSERT_EQ(lagOf(out, pcm, startFrame), 0) << "chunk " << chunk;
        ASSERT_LE(mismatch(out, pcm, startFrame), kSampleTolerance) << "chunk " << chunk;
        const double time = sound.time();
        // Exact at mix boundaries, well inside the 1 ms the song clock needs.
        ASSERT_NEAR(time, framesToMs(rendered_), 1e-6) << "chunk " << chunk;
        ASSERT_GE(time, previous) << "chunk " << chunk;
        previous = time;
        sound.update(0.01);
    }
    EXPECT_NEAR(outputGain_, 1.0, 0.01);  // a mono source plays at full level on each side
    EXPECT_DOUBLE_EQ(previous, 10000.0);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(sound.playing());
}

TEST_F(SoundClock, StepsOfAnyLengthNeverDriftFromTheClock) {
    for (double stepMs : {1000.0 / 60.0, 1000.0 / 144.0, 7.3}) {
        SCOPED_TRACE(stepMs);
        FlxSound sound;
        sound.loadEmbedded(Sound::fromPcm(noise(60000), 1, kRate));
        sound.play();
        const double startMs = MonotonicClock::nowMs();
        for (int i = 0; i < 3000; ++i) {
            MonotonicClock::advanceMs(stepMs);
            AudioDevice::renderLoopbackMs(stepMs);
            ASSERT_LE(std::abs(sound.time() - (MonotonicClock::nowMs() - startMs)), 1.0) << "step " << i;
        }
    }
}

TEST_F(SoundClock, BetweenMixesTheClockCarriesThePosition) {
    FlxSound sound;
    sound.loadEmbedded(Sound::fromPcm(noise(1000), 1, kRate));
    sound.play();
    step();
    MonotonicClock::advanceMs(4.0);  // a frame that reads the time before the next mix
    EXPECT_NEAR(sound.time(), 14.0, 1e-9);
    MonotonicClock::advanceMs(6.0);
    AudioDevice::renderLoopback(kChunkFrames);
    EXPECT_NEAR(sound.time(), 20.0, 1e-9);
}

TEST_F(SoundClock, SeeksLandWhereAsked) {
    const auto pcm = noise(10000);
    for (double target : {0.0, 1234.5, 5000.0, 9990.0, 40.0}) {
        SCOPED_TRACE(target);
        FlxSound sound;
        sound.loadEmbedded(Sound::fromPcm(pcm, 1, kRate));
        sound.play();
        for (int i = 0; i < 20; ++i) step();
        sound.setTime(target);
        EXPECT_NEAR(sound.time(), target, 1.0);
        const auto out = step();
        EXPECT_EQ(lagOf(out, pcm, std::llround(target * kRate / 1000.0)), 0);
        EXPECT_NEAR(sound.time(), std::min(target + 10.0, 10000.0), 1.0);
    }
}

TEST_F(SoundClock, PauseHoldsTimeAndTheOutputStill) {
    const auto pcm = noise(5000);
    FlxSound sound;
    sound.loadEmbedded(Sound::fromPcm(pcm, 1, kRate));
    sound.play();
    for (int i = 0; i < 50; ++i) step();
    sound.pause();
    const double held = sound.time();
    EXPECT_NEAR(held, 500.0, 1.0);
    for (int i = 0; i < 30; ++i) {
        const auto out = step();
        ASSERT_LE(peakOf(out), 2);  // only dither
        ASSERT_EQ(sound.time(), held);
    }
    sound.play();
    const auto out = step();
    EXPECT_EQ(lagOf(out, pcm, std::llround(held * kRate / 1000.0)), 0);
    EXPECT_NEAR(sound.time(), held + 10.0, 1.0);
}

TEST_F(SoundClock, ALoopedSoundWrapsInTimeAndInTheOutput) {
    const auto pcm = noise(1000);
    FlxSound sound;
    sound.loadEmbedded(Sound::fromPcm(pcm, 1, kRate), true);
    int completions = 0;
    sound.onComplete = [&] { ++completions; };
    sound.play();
    for (int chunk = 0; chunk < 250; ++chunk) {
        const long long startFrame = rendered_;
        const auto out = step();
        ASSERT_LE(mismatch(out, pcm, startFrame, (long long)pcm.size()), kSampleTolerance) << "chunk " << chunk;
        ASSERT_NEAR(sound.time(), std::fmod(framesToMs(rendered_), 1000.0), 1.0) << "chunk " << chunk;
        sound.update(0.01);
    }
    EXPECT_EQ(completions, 2);
    EXPECT_TRUE(sound.playing());

    sound.setTime(1000.0 - 0.001);  // rounds to the last frame's end: the loop goes on from the start
    step();
    sound.update(0.01);
    EXPECT_TRUE(sound.playing());
    EXPECT_NEAR(sound.time(), 10.0, 1.0);
    EXPECT_GT(peakOf(step()), 1000);
}

TEST_F(SoundClock, ALongStepOverAShortLoopCountsEveryEnd) {
    FlxSound sound;
    sound.loadEmbedded(Sound::fromPcm(noise(100), 1, kRate), true);
    int completions = 0;
    sound.onComplete = [&] { ++completions; };
    sound.play();
    step(std::lround(0.35 * kRate));  // a 350 ms hitch
    EXPECT_NEAR(sound.time(), 50.0, 1.0);
    sound.update(0.35);
    EXPECT_EQ(completions, 3);
    step(std::lround(0.1 * kRate));
    sound.update(0.1);
    EXPECT_EQ(completions, 4);
    EXPECT_NEAR(sound.time(), 50.0, 1.0);
}

TEST_F(SoundClock, StereoChannelsReachTheirOwnSideUnchanged) {
    const auto left = noise(500);
    std::vector<std::int16_t> interleaved;
    for (auto s : left) interleaved.insert(interleaved.end(), {s, std::int16_t(0)});
    FlxSound sound;
    sound.loadEmbedded(Sound::fromPcm(std::move(interleaved), 2, kRate));
    sound.play();
    const auto out = step();
    int rightPeak = 0;
    double leftError = 0;
    for (std::size_t j = 0; j < out.size() / 2; ++j) {
        rightPeak = std::max(rightPeak, std::abs(int(out[2 * j + 1])));
        leftError = std::max(leftError, std::abs(double(out[2 * j]) - left[j]));
    }
    EXPECT_LE(rightPeak, 2);
    EXPECT_LE(leftError, kSampleTolerance);
}

// A mono track goes into the device as mono, half the bytes of its stereo copy, and is heard as that
// copy: the same samples on both sides at every volume, the start ramp and clipping included.
TEST_F(SoundClock, AMonoTrackSoundsAsItsStereoCopyInHalfTheDeviceBytes) {
    const auto mono = noise(300);
    std::vector<std::int16_t> stereo;
    for (auto s : mono) stereo.insert(stereo.end(), {s, s});
    const auto mixOf = [&](const std::vector<std::int16_t>& pcm, int channels, double volume) {
        const std::size_t bytesBefore = Sound::bufferedBytes();
        FlxSound sound;
        sound.loadEmbedded(Sound::fromPcm(pcm, channels, kRate));
        sound.volume = volume;
        sound.play();
        EXPECT_EQ(Sound::bufferedBytes() - bytesBefore, pcm.size() * sizeof(std::int16_t));
        auto out = step(4 * kChunkFrames);
        sound.destroy();
        return out;
    };
    for (double volume : {0.1, 0.5, 1.0, 2.0, 4.0}) {
        SCOPED_TRACE(volume);
        const auto fromMono = mixOf(mono, 1, volume);
        const auto fromStereo = mixOf(stereo, 2, volume);
        ASSERT_EQ(fromMono.size(), fromStereo.size());
        int worst = 0;
        for (std::size_t i = 0; i < fromMono.size(); ++i) worst = std::max(worst, std::abs(fromMono[i] - fromStereo[i]));
        EXPECT_LE(worst, 3) << "largest difference in sample units";
        EXPECT_GT(peakOf(fromMono), std::min(32000, int(volume * kPeak * 0.9)));  // not both silent
    }
    EXPECT_EQ(Sound::bufferedBytes(), 0u);
}

TEST_F(SoundClock, GainIsVolumeTimesMasterUnlessMuted) {
    const auto pcm = noise(2000);
    const auto peakWith = [&](double volume, double master, bool muted) {
        FlxG::sound.volume = master;
        FlxG::sound.muted = muted;
        FlxSound sound;
        sound.loadEmbedded(Sound::fromPcm(pcm, 1, kRate));
        sound.volume = volume;
        sound.play();
        step();  // the start ramp
        return peakOf(step(2 * kChunkFrames));
    };
    const double reference = peakWith(1.0, 1.0, false);
    ASSERT_GT(reference, 3000);
    struct Case { double volume, master; bool muted; double factor; };
    for (const Case c : {Case{0.5, 1.0, false, 0.5}, Case{1.0, 0.5, false, 0.5}, Case{0.5, 0.5, false, 0.25},
                         Case{1.0, 1.0, true, 0.0}, Case{2.0, 1.0, false, 2.0}, Case{0.0, 1.0, false, 0.0}}) {
        SCOPED_TRACE(std::to_string(c.volume) + " x " + std::to_string(c.master) + (c.muted ? " muted" : ""));
        EXPECT_NEAR(peakWith(c.volume, c.master, c.muted), reference * c.factor, reference * 0.02 + 2);
    }
    EXPECT_GE(peakWith(8.0, 1.0, false), 32767);  // clipped at full scale, not compressed
}

TEST_F(SoundClock, MasterVolumeChangesReachPlayingSoundsAtTheNextUpdate) {
    FlxG::sound.playMusic(Sound::fromPcm(noise(2000), 1, kRate));
    step();  // the start ramp
    const int loud = peakOf(step(2 * kChunkFrames));
    FlxG::sound.muted = true;
    FlxG::sound.update(0.02);
    step();  // the gain ramp
    EXPECT_LE(peakOf(step(2 * kChunkFrames)), 2);
    FlxG::sound.muted = false;
    FlxG::sound.volume = 0.5;
    FlxG::sound.update(0.02);
    step();
    EXPECT_NEAR(peakOf(step(2 * kChunkFrames)), loud * 0.5, loud * 0.02 + 2);
}

TEST_F(SoundClock, SkewMovesTimeAndOutputTogether) {
    const auto pcm = noise(5000);
    FlxG::sound.playMusic(Sound::fromPcm(pcm, 1, kRate), 1.0, false);
    for (int i = 0; i < 100; ++i) step();
    FlxG::sound.skewAudio(25.0);
    EXPECT_NEAR(FlxG::sound.music->time(), 1025.0, 1.0);
    const auto out = step();
    EXPECT_EQ(lagOf(out, pcm, std::llround(1025.0 * kRate / 1000.0)), 0);
    EXPECT_NEAR(FlxG::sound.music->time(), 1035.0, 1.0);
}

TEST_F(SoundClock, ClosingTheDeviceLeavesSoundsRunningSilently) {
    FlxSound sound;
    sound.loadEmbedded(Sound::fromPcm(noise(3000), 1, kRate));
    sound.play();
    for (int i = 0; i < 10; ++i) step();
    AudioDevice::close();
    MonotonicClock::advanceMs(50);
    EXPECT_NEAR(sound.time(), 150.0, 1.0);
    sound.update(0.05);
    EXPECT_TRUE(sound.playing());

    ASSERT_TRUE(AudioDevice::open(AudioDevice::Mode::Loopback));
    sound.play(true);  // a new source on the new device
    EXPECT_GT(peakOf(step()), 3000);
    sound.destroy();
}

// An output with 30 ms of latency: the source stops when its last sample is mixed, but the sound ends
// (and time reaches its length) only when that sample is heard.
TEST_F(SoundClock, ASoundEndsWhenItsLastSampleIsHeard) {
    AudioDevice::setAddedLatencyMs(30.0);
    FlxSound sound;
    sound.loadEmbedded(Sound::fromPcm(noise(1000), 1, kRate));
    int completions = 0;
    sound.onComplete = [&] { ++completions; };
    sound.play();
    for (int chunk = 0; chunk < 100; ++chunk) {
        step();
        sound.update(0.01);
        ASSERT_NEAR(sound.time(), std::max(0.0, framesToMs(rendered_) - 30.0), 1e-6) << "chunk " << chunk;
    }
    EXPECT_EQ(completions, 0);  // everything is mixed, 30 ms of it not yet heard
    for (int chunk = 0; chunk < 2; ++chunk) {
        step();
        sound.update(0.01);
    }
    EXPECT_EQ(completions, 0);
    EXPECT_NEAR(sound.time(), 990.0, 1e-6);
    step();
    sound.update(0.01);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(sound.playing());
}

TEST_F(SoundClock, PitchSpeedsTimeUpAndAChangeKeepsThePosition) {
    FlxSound sound;
    sound.loadEmbedded(Sound::fromPcm(noise(5000), 1, kRate));
    sound.pitch = 2.0;
    sound.play();
    for (int i = 0; i < 10; ++i) step();
    EXPECT_NEAR(sound.time(), 200.0, 1.0);
    sound.pitch = 1.0;
    sound.update(0.01);
    EXPECT_NEAR(sound.time(), 200.0, 1.0);
    for (int i = 0; i < 10; ++i) step();
    EXPECT_NEAR(sound.time(), 300.0, 1.0);
}

// A lost output is traced once; the song keeps its clock, plays on from there on the new device and
// does not end early.
TEST_F(SoundClock, ALostOutputIsReopenedAndTheSongGoesOn) {
    const auto pcm = noise(3000);
    FlxG::sound.playMusic(Sound::fromPcm(pcm, 1, kRate), 1.0, false);
    int completions = 0;
    FlxG::sound.music->onComplete = [&] { ++completions; };
    for (int i = 0; i < 50; ++i) step();
    const unsigned lostDevice = AudioDevice::generation();
    AudioDevice::simulateDisconnect();
    MonotonicClock::advanceMs(20);  // the device is gone for a while: the clock runs on
    FlxG::sound.update(0.02);
    EXPECT_NE(AudioDevice::generation(), lostDevice);
    EXPECT_EQ(tracesWith("disconnected"), 1u);
    EXPECT_NEAR(FlxG::sound.music->time(), 520.0, 1.0);
    const auto out = step();
    EXPECT_EQ(lagOf(out, pcm, std::llround(520.0 * kRate / 1000.0)), 0);
    EXPECT_NEAR(FlxG::sound.music->time(), 530.0, 1.0);
    FlxG::sound.update(0.01);
    EXPECT_EQ(tracesWith("disconnected"), 1u);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(FlxG::sound.music->playing());
}

// Sounds not at the output's rate go through the library's best resampler: a 16 kHz tone made at
// 48 kHz keeps its level on the 44.1 kHz output (the default linear one loses about 3 dB there).
TEST_F(SoundClock, ResampledSoundsKeepTheirHighs) {
    constexpr int kSourceRate = 48000;
    const auto pcm = SoundFixtures::tone(500, 1, kSourceRate, 16000.0, kPeak);
    FlxSound sound;
    sound.loadEmbedded(Sound::fromPcm(pcm, 1, kSourceRate));
    sound.play();
    step();  // the start ramp
    const auto out = step(4 * kChunkFrames);
    double sum = 0;
    for (std::size_t j = 0; j < out.size(); j += 2) sum += double(out[j]) * out[j];
    const double rms = std::sqrt(sum / double(out.size() / 2));
    EXPECT_GT(20.0 * std::log10(rms / (kPeak / std::sqrt(2.0))), -1.0);  // dB; linear: -3.0, cubic: -1.4
}

TEST(SoundDevice, HeadlessDefaultIsTheNullOutput) {
    MonotonicClock::setManual(false);
    setenv("QVT_HEADLESS", "1", 1);
    ASSERT_TRUE(AudioDevice::open());
    EXPECT_EQ(AudioDevice::mode(), AudioDevice::Mode::Null);
    EXPECT_TRUE(AudioDevice::renderLoopback(441).empty());  // nothing to render by hand
    FlxSound sound;
    sound.loadEmbedded(Sound::fromPcm(std::vector<std::int16_t>(44100), 1, 44100));
    sound.play();
    double previous = 0;
    for (int i = 0; i < 50; ++i) {
        const double time = sound.time();
        ASSERT_GE(time, previous);
        previous = time;
    }
    sound.destroy();
    AudioDevice::close();
}
