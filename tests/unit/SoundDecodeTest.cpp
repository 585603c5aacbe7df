// OGG Vorbis decoding into PCM: layout and length, damaged input, worker threads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "core/Trace.h"
#include "sound/Sound.h"
#include "support/TestPaths.h"
#include "unit/SoundFixtures.h"

namespace {

// Encodes tones and noise to OGG Vorbis in memory, decodes them through Sound's factory functions
// and compares the result with the PCM that went in. Input that cannot be decoded must come back
// as an empty Sound and a trace line, so the fixture captures TraceSink lines and starts each test
// with none. Vorbis is lossy, so loudness is compared within a tolerance, while frame counts must
// match exactly.
int peakOf(const Sound& sound) {
    int peak = 0;
    for (auto s : sound.samples()) peak = std::max(peak, std::abs(int(s)));
    return peak;
}

class SoundDecode : public ::testing::Test {
protected:
    void SetUp() override {
        TraceSink::setCapturing(true);
        TraceSink::setEcho(false);
        TraceSink::clear();
    }
    void TearDown() override { TraceSink::setCapturing(false); }
};

}  // namespace

TEST_F(SoundDecode, KeepsChannelsRateAndLength) {
    struct Case { int channels; int rate; int ms; };
    for (const Case c : {Case{1, 44100, 500}, Case{2, 22050, 250}, Case{1, 8000, 40}}) {
        SCOPED_TRACE(std::to_string(c.channels) + " ch " + std::to_string(c.rate) + " Hz");
        const auto pcm = SoundFixtures::tone(c.ms, c.channels, c.rate, 440.0, 12000.0);
        const auto sound = Sound::fromBytes(SoundFixtures::encode(pcm, c.channels, c.rate), "tone");
        EXPECT_EQ(sound->channels(), c.channels);
        EXPECT_EQ(sound->sampleRate(), c.rate);
        // The PCM is interleaved, so a frame is one sample per channel: 250 ms at 22050 Hz is 5512
        // frames, held in 11024 samples.
        EXPECT_EQ(sound->frames(), pcm.size() / c.channels);
        // Those 5512 frames last 249.98 ms, not 250, so the length may be off by the duration of
        // one frame.
        EXPECT_NEAR(sound->length(), c.ms, 1000.0 / c.rate);  // whole frames
        EXPECT_NEAR(peakOf(*sound), 12000, 1500);  // lossy, but the tone survives
    }
    EXPECT_TRUE(TraceSink::lines().empty());
}

TEST_F(SoundDecode, DamagedBytesGiveAnEmptySoundAndATrace) {
    const auto valid = SoundFixtures::encode(SoundFixtures::tone(200, 1, 44100), 1, 44100);
    std::vector<std::uint8_t> garbage(4000);
    // A multiplicative hash gives the same noise on every run, so a failing case can be repeated.
    for (std::size_t i = 0; i < garbage.size(); ++i) garbage[i] = std::uint8_t(i * 2654435761u >> 13);
    std::vector<std::uint8_t> oggMagicThenGarbage = {'O', 'g', 'g', 'S'};
    oggMagicThenGarbage.insert(oggMagicThenGarbage.end(), garbage.begin(), garbage.end());
    const std::string text = "not a sound at all";
    struct Case { const char* name; std::vector<std::uint8_t> bytes; };
    const Case cases[] = {
        {"empty", {}},
        {"text", {text.begin(), text.end()}},
        {"noise", garbage},
        {"ogg magic then noise", oggMagicThenGarbage},
        {"headers cut short", {valid.begin(), valid.begin() + 60}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so that the trace found below comes from this decode.
        TraceSink::clear();
        const auto sound = Sound::fromBytes(c.bytes, c.name);
        // Fatal on null, because the next checks dereference the pointer.
        ASSERT_NE(sound, nullptr);
        EXPECT_TRUE(sound->empty());
        EXPECT_EQ(sound->length(), 0.0);
        EXPECT_TRUE(TraceSink::contains(std::string("could not decode sound ") + c.name));
    }
}

TEST_F(SoundDecode, TruncatedAudioKeepsWhatDecoded) {
    const auto pcm = SoundFixtures::noise(3000, 44100);
    const auto valid = SoundFixtures::encode(pcm, 1, 44100);
    // The second argument limits how many bytes are read. A cut in mid-stream keeps the audio
    // before it, so the count lies strictly between 0 and the 132300 frames encoded.
    const auto half = Sound::loadCompressedDataFromByteArray(valid, valid.size() / 2);
    EXPECT_GT(half->frames(), 0u);
    EXPECT_LT(half->frames(), pcm.size());

    const auto headersOnly = Sound::loadCompressedDataFromByteArray(valid, 4500);  // setup header, no audio
    EXPECT_TRUE(headersOnly->empty());
    EXPECT_TRUE(TraceSink::contains("could not decode sound byte array"));
    const auto whole = Sound::loadCompressedDataFromByteArray(valid, valid.size() * 2);  // length past the end
    EXPECT_EQ(whole->frames(), pcm.size());
}

TEST_F(SoundDecode, FilesDecodeAndMissingFilesAreTraced) {
    const auto bytes = SoundFixtures::encode(SoundFixtures::tone(100, 2, 44100), 2, 44100);
    const std::string path = TestPaths::freshTempDir("sound-decode") + "tone.ogg";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before fromFile opens it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    EXPECT_DOUBLE_EQ(Sound::fromFile(path)->length(), 100.0);

    const auto missing = Sound::fromFile(path + ".absent");
    EXPECT_TRUE(missing->empty());
    EXPECT_TRUE(TraceSink::contains("could not read sound file " + path + ".absent"));
}

TEST_F(SoundDecode, PcmNeedsOneOrTwoChannelsAndWholeFrames) {
    EXPECT_TRUE(Sound::fromPcm({1, 2, 3}, 3, 44100)->empty());
    EXPECT_TRUE(Sound::fromPcm({1, 2, 3}, 1, 0)->empty());
    EXPECT_TRUE(TraceSink::contains("PCM sound needs 1 or 2 channels"));
    EXPECT_EQ(Sound::fromPcm({1, 2, 3}, 2, 1000)->frames(), 1u);  // the odd sample is dropped
}

TEST_F(SoundDecode, WorkerThreadsDecodeAtTheSameTime) {
    const auto bytes = SoundFixtures::encode(SoundFixtures::tone(300, 2, 44100), 2, 44100);
    std::vector<std::shared_ptr<Sound>> decoded(4);
    std::vector<std::thread> workers;
    // Each thread writes only its own slot and the vector is not resized, so the references stay
    // valid and no lock is needed; the encoded bytes are only read.
    for (auto& slot : decoded) workers.emplace_back([&bytes, &slot] { slot = Sound::fromBytes(bytes); });
    for (auto& w : workers) w.join();
    for (const auto& sound : decoded) EXPECT_EQ(sound->samples(), decoded[0]->samples());
    // 300 ms at 44.1 frames per ms is 13230 frames, computed in integers.
    EXPECT_EQ(decoded[0]->frames(), 300u * 441u / 10u);
}
