// The WebM player on the manual clock: which picture shows when, pause, restart, stop, the catch-up
// limit, one bitmap change per new picture, "complete" once, and files it must refuse.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TestMedia.h"
#include "WebmWriter.h"
#include "core/MonotonicClock.h"
#include "core/Trace.h"
#include "display/BitmapData.h"
#include "flash/DisplayEvent.h"
#include "support/TestPaths.h"
#include "video/WebmIoFile.h"
#include "video/WebmPlayer.h"

namespace fs = std::filesystem;
using assetgen::FrameIndexCode;
using assetgen::TestMedia;

namespace {

// Runs a player on a clock that moves only when a test moves it, so frame times are exact and no
// test has to wait. The clock mode, trace settings and skip limit are global and are set anew
// before each test; the player and its completion count belong to the single test.
class VideoPlayer : public ::testing::Test {
protected:
    void SetUp() override {
        MonotonicClock::setManual(true);
        TraceSink::setCapturing(true);
        TraceSink::setEcho(false);
        TraceSink::clear();
        WebmPlayer::SKIP_STEP_LIMIT = 90;
        player.addEventListener<DisplayEvent>(DisplayEvent::COMPLETE, [this](const DisplayEvent&) { ++completions; });
    }
    void TearDown() override {
        TraceSink::setCapturing(false);
        MonotonicClock::setManual(false);
    }
    // Opens the clip without sound. The player is left stopped at the first picture, so a test has
    // to call restart() or changePlaying(true) before time has any effect.
    void open(const std::string& path = TestPaths::media(TestMedia::indexedClip)) {
        player.openStream(WebmIoFile(path), false);
        ASSERT_TRUE(player.isOpen());
    }
    // Moves the clock by ms and runs the player's frame update.
    void advance(double ms) {
        MonotonicClock::advanceMs(ms);
        player.update();
    }
    // Reads the frame number back out of the bitmap's pixels. Unlike frameIndex(), this shows
    // which picture really reached the bitmap.
    int shown() const {
        const auto& bitmap = *player.bitmapData;
        return FrameIndexCode::read(bitmap.pixels().data(), bitmap.width(), bitmap.height());
    }
    static constexpr double frameMs = 1000.0 / TestMedia::indexedFps;

    WebmPlayer player;
    int completions = 0;
};

TEST_F(VideoPlayer, OpensStoppedAtTheFirstPictureWithTheStreamsSizeAndRate) {
    open();
    EXPECT_EQ(player.bitmapData->width(), TestMedia::indexedWidth);
    EXPECT_EQ(player.bitmapData->height(), TestMedia::indexedHeight);
    EXPECT_DOUBLE_EQ(player.fps(), TestMedia::indexedFps);
    EXPECT_EQ(player.frameIndex(), 0);
    EXPECT_EQ(shown(), 0);
    // Half a second passes with nothing started, so the first picture must stay.
    advance(500);
    EXPECT_EQ(shown(), 0) << "not playing until asked";
    EXPECT_EQ(player.sound(), nullptr) << "sound off: no audio is decoded";
}

TEST_F(VideoPlayer, FrameKShowsAtKOverTheFrameRate) {
    open();
    player.restart();
    double at = 0;
    for (int k : {1, 2, 3, 10, 29, 30, 31, 100, 179}) {
        // Goes from the last checked time to half a millisecond before frame k is due. For k = 10
        // after k = 3 that is seven frame periods less 0.5 ms; the next call adds the missing 0.5.
        advance(k * frameMs - at - 0.5);
        EXPECT_EQ(player.frameIndex(), k - 1) << "just before frame " << k << " is due";
        advance(0.5);
        at = k * frameMs;
        EXPECT_EQ(player.frameIndex(), k);
        EXPECT_EQ(shown(), k) << "the bitmap holds the picture of frame " << k;
    }
}

TEST_F(VideoPlayer, OneBitmapChangePerNewPictureAndNoneOtherwise) {
    open();
    player.restart();
    // The bitmap's version goes up with each change of its content, so comparing versions reveals
    // needless conversions that the picture alone would not show.
    uint64_t version = player.bitmapData->version();
    for (int i = 0; i < 12; ++i) {  // two updates per frame period: every other one brings a picture
        advance(frameMs / 2);
        // Frames fall due at whole periods and each update moves half a period, so the updates
        // with odd i bring a picture. Twelve updates show six pictures, and the ten caught up
        // afterwards make 16.
        const bool newPicture = i % 2 == 1;
        EXPECT_EQ(player.bitmapData->version(), version + (newPicture ? 1 : 0)) << "update " << i;
        version = player.bitmapData->version();
    }
    advance(10 * frameMs);
    EXPECT_EQ(player.bitmapData->version(), version + 1) << "ten pictures caught up, one converted";
    EXPECT_EQ(shown(), 16);
}

TEST_F(VideoPlayer, PauseHoldsThePictureAndResumeGoesOnFromIt) {
    open();
    player.restart();
    advance(10 * frameMs);
    player.changePlaying(false);
    const uint64_t version = player.bitmapData->version();
    // Sixty frame periods pass while paused. None of that time may count later: after resuming, a
    // single period leads from picture 10 to 11.
    for (int i = 0; i < 60; ++i) advance(frameMs);
    EXPECT_EQ(shown(), 10);
    EXPECT_EQ(player.bitmapData->version(), version);
    player.changePlaying(true);
    player.changePlaying(true);  // resuming a playing player changes nothing
    advance(frameMs);
    EXPECT_EQ(shown(), 11);
}

TEST_F(VideoPlayer, RestartAndStopGoBackToTheFirstPicture) {
    open();
    player.restart();
    // Forty frames in one update stay below the skip limit of 90 set by the fixture, so all of
    // them are caught up.
    advance(40 * frameMs);
    EXPECT_EQ(shown(), 40);
    player.restart();
    EXPECT_EQ(shown(), 0);
    advance(frameMs);
    EXPECT_EQ(shown(), 1);

    player.stop();
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(shown(), 0);
    advance(frameMs * 5);
    EXPECT_EQ(shown(), 0);
    player.changePlaying(true);  // nothing kept to resume from: it plays from the start
    advance(frameMs * 2);
    EXPECT_EQ(shown(), 2);

    // Pausing keeps the position for a later resume, and removePause() discards it. Playing again
    // therefore starts at picture 0, not where the pause began.
    player.changePlaying(false);
    player.removePause();  // the kept position is forgotten
    player.changePlaying(true);
    EXPECT_EQ(shown(), 0);
}

TEST_F(VideoPlayer, CompleteFiresOnceAtTheEndAndAgainAfterARestart) {
    open();
    player.restart();
    // The 30 updates beyond the clip's length would reveal a completion event that is sent again
    // on every update after the end.
    for (int i = 0; i < TestMedia::indexedFrames + 30; ++i) advance(frameMs);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(shown(), TestMedia::indexedFrames - 1) << "the last picture stays";
    player.restart();
    EXPECT_EQ(shown(), 0);
    for (int i = 0; i < TestMedia::indexedFrames + 30; ++i) advance(frameMs);
    EXPECT_EQ(completions, 2);
}

TEST_F(VideoPlayer, AHitchCatchesUpAtMostTheLimitAndDropsTheRest) {
    // The limit is static and shared by all players. It is lowered to 20 so that a jump of 60
    // frames exceeds it.
    WebmPlayer::SKIP_STEP_LIMIT = 20;
    open();
    player.restart();
    advance(2000);  // 60 frames due at once
    EXPECT_EQ(shown(), 20);
    // One period after the jump shows picture 21. If the 40 frames left over were still owed, the
    // player would jump ahead again here.
    advance(frameMs);
    EXPECT_EQ(shown(), 21) << "the time it could not catch up is dropped: it goes on from there";
    WebmPlayer::SKIP_STEP_LIMIT = 90;
}

// A damaged or foreign file leaves an empty player: no picture, no completion, no crash.
TEST_F(VideoPlayer, FilesItCannotPlayLeaveAnEmptyPlayer) {
    const std::string folder = TestPaths::freshTempDir("video");
    // Reads the whole clip in binary mode, so the damaged copies below start from its exact bytes.
    const auto clip = [] {
        std::ifstream in(TestPaths::media(TestMedia::indexedClip), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    const auto write = [&](const std::string& name, const std::string& bytes) {
        std::ofstream(folder + "/" + name, std::ios::binary) << bytes;
        return folder + "/" + name;
    };
    std::string corrupt = clip;
    // Changes every seventh byte, beginning with the first. XOR with a nonzero value never gives
    // the same byte back, so each byte touched really differs.
    for (size_t i = 0; i < corrupt.size(); i += 7) corrupt[i] = char(corrupt[i] ^ 0x5A);
    const std::string cases[] = {
        write("truncated.webm", clip.substr(0, 100)),
        write("corrupt.webm", corrupt),
        write("empty.webm", ""),
        write("text.webm", "not a video at all"),
        TestPaths::assetRoot() + "assets/music/freakyMenu.ogg",  // a real container with no picture track
        folder + "/missing.webm",
        folder,  // a folder
    };
    // Each path gets a player of its own, so no state carries over from one bad file to the next.
    for (const auto& path : cases) {
        WebmPlayer empty;
        int done = 0;
        empty.addEventListener<DisplayEvent>(DisplayEvent::COMPLETE, [&](const DisplayEvent&) { ++done; });
        // Sound is requested here, unlike in open(), so the audio-only file is tried with audio
        // wanted as well.
        empty.openStream(WebmIoFile(path), true);
        empty.restart();
        // Restarting and then updating for 300 frame periods must have no effect on a player with
        // nothing open. A completion event would show up in the count.
        for (int i = 0; i < 300; ++i) {
            MonotonicClock::advanceMs(frameMs);
            empty.update();
        }
        EXPECT_FALSE(empty.isOpen()) << path;
        EXPECT_EQ(empty.bitmapData->width(), 0) << path;
        EXPECT_EQ(done, 0) << path;
    }
}

TEST(VideoFileInput, OnlyRegularFilesInsideTheFolderAfterLinksAreResolved) {
    const fs::path root = TestPaths::freshTempDir("videofolder");
    fs::create_directories(root / "videos" / "sub");
    // The files inside and outside the folder are copies of the same clip, so only their location
    // can decide the result.
    fs::copy_file(TestPaths::media(TestMedia::indexedClip), root / "videos" / "sub" / "in.webm");
    fs::copy_file(TestPaths::media(TestMedia::indexedClip), root / "outside.webm");
    fs::create_symlink(root / "outside.webm", root / "videos" / "link-out.webm");
    fs::create_symlink(root / "videos" / "sub" / "in.webm", root / "videos" / "link-in.webm");
    const std::string folder = (root / "videos").string() + "/";
    // Paths are judged by where they lead, not by how they are written: link-in.webm ends inside
    // the folder and is accepted, while link-out.webm has a name inside it but a target outside.
    // The explicit length 8 keeps the zero byte within the name; without it the string would end
    // after "in".
    const struct {
        std::string path;
        bool valid;
    } cases[] = {
        {folder + "sub/in.webm", true},
        {folder + "link-in.webm", true},
        {folder + "link-out.webm", false},
        {folder + "../outside.webm", false},
        {folder + "sub/../../outside.webm", false},
        {"/etc/hostname", false},
        {folder + "concat:a|b.webm", false},
        {"http://h/x.webm", false},
        {folder + "subfile,,x.webm", false},
        {folder + std::string("in\0.webm", 8), false},
        {"", false},
    };
    TraceSink::setEcho(false);
    for (const auto& c : cases) {
        const WebmIoFile io(c.path, folder);
        EXPECT_EQ(io.valid(), c.valid) << c.path;
        // openFormat() must agree with valid(): a refused path gives null, and an accepted one
        // really opens.
        EXPECT_EQ(io.openFormat() != nullptr, c.valid) << c.path;
    }
}

}  // namespace
