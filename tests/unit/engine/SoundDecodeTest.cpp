// OGG Vorbis decoding into PCM: layout and length, damaged input, worker threads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "core/Trace.h"
#include "sound/Sound.h"
#include "support/TestPaths.h"
#include "unit/engine/SoundFixtures.h"

namespace {

// Widening to int before taking the absolute value lets a sample of -32768 count as 32768, which a
// 16-bit value cannot hold. A sound without samples gives 0.
int peakOf(const Sound& sound) {
    int peak = 0;
    for (auto s : sound.samples()) peak = std::max(peak, std::abs(int(s)));
    return peak;
}

class SoundDecode : public ::testing::Test {
protected:
    // Capturing has to be on before a test decodes anything, and the clear drops lines left by an
    // earlier test, so a check on the trace sees this test's lines. TearDown turns capturing off
    // but leaves the lines for the next SetUp to drop.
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
    // The second case does not come out even: 22050 * 250 / 1000 is 5512.5, and the fixture cuts
    // it to 5512 frames. That is 249.98 ms, which is why the length check allows one frame, here
    // about 0.045 ms.
    for (const Case c : {Case{1, 44100, 500}, Case{2, 22050, 250}, Case{1, 8000, 40}}) {
        SCOPED_TRACE(std::to_string(c.channels) + " ch " + std::to_string(c.rate) + " Hz");
        const auto pcm = SoundFixtures::tone(c.ms, c.channels, c.rate, 440.0, 12000.0);
        const auto sound = Sound::fromBytes(SoundFixtures::encode(pcm, c.channels, c.rate), "tone");
        EXPECT_EQ(sound->channels(), c.channels);
        EXPECT_EQ(sound->sampleRate(), c.rate);
        // The samples are interleaved, so the vector holds frames times channels: 11024 values
        // make 5512 stereo frames.
        EXPECT_EQ(sound->frames(), pcm.size() / c.channels);
        EXPECT_NEAR(sound->length(), c.ms, 1000.0 / c.rate);  // whole frames
        EXPECT_NEAR(peakOf(*sound), 12000, 1500);  // lossy, but the tone survives
    }
    // The trace was cleared once in SetUp, so this covers all three decodes: a sound stream must
    // leave no line behind.
    EXPECT_TRUE(TraceSink::lines().empty());
}

TEST_F(SoundDecode, DamagedBytesGiveAnEmptySoundAndATrace) {
    const auto valid = SoundFixtures::encode(SoundFixtures::tone(200, 1, 44100), 1, 44100);
    std::vector<std::uint8_t> garbage(4000);
    // The product is shifted first and then cut to its low byte, so each value comes from bits 13
    // to 20. The formula has no random input, so the noise is the same on each run.
    for (std::size_t i = 0; i < garbage.size(); ++i) garbage[i] = std::uint8_t(i * 2654435761u >> 13);
    std::vector<std::uint8_t> oggMagicThenGarbage = {'O', 'g', 'g', 'S'};
    // The first four bytes match the mark that opens an Ogg page, so this input cannot be told
    // from a real stream by its start alone.
    oggMagicThenGarbage.insert(oggMagicThenGarbage.end(), garbage.begin(), garbage.end());
    const std::string text = "not a sound at all";
    struct Case { const char* name; std::vector<std::uint8_t> bytes; };
    // In Ogg Vorbis the first page holds just the identification header: 27 bytes, one segment
    // size and a 30-byte packet, 58 in all. A cut at 60 therefore leaves that header whole and
    // loses the comment and setup headers.
    const Case cases[] = {
        {"empty", {}},
        {"text", {text.begin(), text.end()}},
        {"noise", garbage},
        {"ogg magic then noise", oggMagicThenGarbage},
        {"headers cut short", {valid.begin(), valid.begin() + 60}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, lines from the cases before would still be there when this case looks for
        // its own.
        TraceSink::clear();
        const auto sound = Sound::fromBytes(c.bytes, c.name);
        // A failed decode is reported as an empty sound, not as a null pointer. This has to be an
        // ASSERT because the next checks dereference the pointer.
        ASSERT_NE(sound, nullptr);
        EXPECT_TRUE(sound->empty());
        EXPECT_EQ(sound->length(), 0.0);
        EXPECT_TRUE(TraceSink::contains(std::string("could not decode sound ") + c.name));
    }
}

// A page in the middle that fails its checksum: traced with the time, and the stretch it held comes
// back as silence, so the audio after it stays where it belongs.
TEST_F(SoundDecode, ADamagedStretchIsTracedAndLaterAudioKeepsItsPlace) {
    const auto pcm = SoundFixtures::noise(4000, 44100);
    const auto valid = SoundFixtures::encode(pcm, 1, 44100);
    auto damaged = valid;
    const auto pages = SoundFixtures::oggPages(damaged);
    // With more than ten pages, the middle one lies well away from both the header pages at the
    // front and the last page. The assertion also keeps the index below in range.
    ASSERT_GT(pages.size(), 10u);
    const auto& middle = pages[pages.size() / 2];
    // An XOR with a value other than 0 is sure to change the byte. The page is not resealed, so
    // its stored checksum no longer matches.
    damaged[middle.at + middle.size / 2] ^= 0x5a;
    const auto clean = Sound::fromBytes(valid, "clean.ogg");
    const auto sound = Sound::fromBytes(damaged, "damaged.ogg");
    // The text stops after "1." to accept any fraction: the middle page of a four-second stream
    // starts a little before 2 s, since the header pages take up some of the count.
    EXPECT_TRUE(TraceSink::contains("sound damaged.ogg is damaged at 1."));
    // Equal lengths show that the lost stretch was filled and not cut out. They also keep the
    // indexes in the loop below valid for both sounds.
    ASSERT_EQ(sound->frames(), clean->frames());
    // Frame 154350, well past the damage near 2 s. Noise matches itself at one lag only, so a
    // shift by even one frame would show up as unequal samples.
    const std::size_t late = std::size_t(3.5 * 44100);
    for (std::size_t i = late; i < late + 100; ++i) ASSERT_EQ(sound->samples()[i], clean->samples()[i]) << i;
}

// Parts of a chained stream: another channel count is converted (a mono part plays on both sides);
// another sample rate would play at the wrong speed, so the file is refused.
TEST_F(SoundDecode, AChainedStreamIsDecodedInOneFormatOrRefused) {
    // The second stream is taken by value because its pages are rewritten. Bytes 14 to 17 of a
    // page header hold the stream's serial number, and Ogg wants a different one for each part of
    // a chain. The rewrite keeps page sizes, so the offsets found beforehand stay valid.
    const auto chain = [](const std::vector<std::uint8_t>& first, std::vector<std::uint8_t> second) {
        for (const auto& page : SoundFixtures::oggPages(second)) SoundFixtures::setPageField(second, page, 14, 4, 2);
        auto bytes = first;
        bytes.insert(bytes.end(), second.begin(), second.end());
        return bytes;
    };
    const auto mono = SoundFixtures::encode(SoundFixtures::tone(200, 1, 44100, 440.0), 1, 44100);
    const auto stereo = SoundFixtures::encode(SoundFixtures::tone(300, 2, 44100, 440.0), 2, 44100);
    const auto slower = SoundFixtures::encode(SoundFixtures::tone(300, 1, 22050, 440.0), 1, 22050);

    const auto mixed = Sound::fromBytes(chain(mono, stereo), "mixed.ogg");
    EXPECT_EQ(mixed->channels(), 2);
    EXPECT_EQ(mixed->sampleRate(), 44100);
    // 200 ms and 300 ms at 44100 Hz are 8820 and 13230 frames, 22050 together.
    EXPECT_EQ(mixed->frames(), 500u * 441u / 10u);
    const auto& samples = mixed->samples();
    // Frames 1000 to 1099 lie within the 8820 frames of the mono part, so equal left and right
    // samples show that its one channel was copied to both sides.
    for (std::size_t i = 1000; i < 1100; ++i) ASSERT_EQ(samples[2 * i], samples[2 * i + 1]) << i;

    const auto refused = Sound::fromBytes(chain(mono, slower), "two-rates.ogg");
    EXPECT_TRUE(refused->empty());
    EXPECT_TRUE(TraceSink::contains("could not decode sound two-rates.ogg: its parts change sample rate (44100 Hz, then 22050 Hz)"));
}

// The last page claims 2^62 frames: nothing reserves that, the claim is traced, the audio decodes.
TEST_F(SoundDecode, AnAbsurdLengthClaimIsTracedNotReserved) {
    const auto pcm = SoundFixtures::noise(1000, 44100);
    auto bytes = SoundFixtures::encode(pcm, 1, 44100);
    // The eight bytes at offset 6 are the page's granule position, which on the last page gives
    // the stream's total length. setPageField reseals the page, so the claim reaches the decoder
    // with a valid checksum.
    SoundFixtures::setPageField(bytes, SoundFixtures::oggPages(bytes).back(), 6, 8, std::uint64_t(1) << 62);
    const auto sound = Sound::fromBytes(bytes, "boastful.ogg");
    // The true end was overwritten, so the padding in the last block can no longer be trimmed
    // exactly. The count may miss 44100 by up to 2048 frames.
    EXPECT_NEAR(double(sound->frames()), double(pcm.size()), 2048);
    // Capacity is checked, not size, because a huge reservation would leave the size unchanged.
    EXPECT_LT(sound->samples().capacity(), 64u * bytes.size());
    EXPECT_TRUE(TraceSink::contains("sound boastful.ogg claims 4611686018427387904 frames, more than its"));
}

TEST_F(SoundDecode, TruncatedAudioKeepsWhatDecoded) {
    const auto pcm = SoundFixtures::noise(3000, 44100);
    const auto valid = SoundFixtures::encode(pcm, 1, 44100);
    // The second argument is how many bytes of the array to use, so the array itself stays whole.
    const auto half = Sound::loadCompressedDataFromByteArray(valid, valid.size() / 2);
    EXPECT_GT(half->frames(), 0u);
    EXPECT_LT(half->frames(), pcm.size());
    EXPECT_TRUE(TraceSink::contains("sound byte array is cut short: it ends at "));
    const auto pages = SoundFixtures::oggPages(valid);  // cut exactly between two pages
    // The first cut has already traced the same words, and they would satisfy the check below.
    TraceSink::clear();
    // A page's offset equals the total size of the pages before it, so this length ends on a whole
    // page. No page is broken, and the cut shows just by the stream's missing end.
    EXPECT_FALSE(Sound::loadCompressedDataFromByteArray(valid, pages[pages.size() / 2].at)->empty());
    EXPECT_TRUE(TraceSink::contains("is cut short"));

    const auto headersOnly = Sound::loadCompressedDataFromByteArray(valid, 4500);  // setup header, no audio
    EXPECT_TRUE(headersOnly->empty());
    EXPECT_TRUE(TraceSink::contains("could not decode sound byte array"));
    // A length beyond the array is held to the bytes that exist, so the full mono signal comes
    // back, one frame per sample.
    const auto whole = Sound::loadCompressedDataFromByteArray(valid, valid.size() * 2);  // length past the end
    EXPECT_EQ(whole->frames(), pcm.size());
}

TEST_F(SoundDecode, FilesDecodeAndMissingFilesAreTraced) {
    const auto bytes = SoundFixtures::encode(SoundFixtures::tone(100, 2, 44100), 2, 44100);
    const std::string path = TestPaths::freshTempDir("sound-decode") + "tone.ogg";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is read.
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
    // Three samples for two channels are one frame and a half, and 3 / 2 leaves one.
    EXPECT_EQ(Sound::fromPcm({1, 2, 3}, 2, 1000)->frames(), 1u);  // the odd sample is dropped
}

TEST_F(SoundDecode, WorkerThreadsDecodeAtTheSameTime) {
    const auto bytes = SoundFixtures::encode(SoundFixtures::tone(300, 2, 44100), 2, 44100);
    // The vector gets its full size before any thread starts, so the slots never move. Each worker
    // writes its own slot and shares just the input bytes, which nobody changes.
    std::vector<std::shared_ptr<Sound>> decoded(4);
    std::vector<std::thread> workers;
    for (auto& slot : decoded) workers.emplace_back([&bytes, &slot] { slot = Sound::fromBytes(bytes); });
    // Joining comes before the slots are read, otherwise the checks would race with the workers.
    for (auto& w : workers) w.join();
    for (const auto& sound : decoded) EXPECT_EQ(sound->samples(), decoded[0]->samples());
    EXPECT_EQ(decoded[0]->frames(), 300u * 441u / 10u);
}
