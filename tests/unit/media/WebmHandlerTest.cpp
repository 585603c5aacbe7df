// The video player object over the real player: its path, its flags, what it does before the
// player is made, ending once, and the global slot.
#include <gtest/gtest.h>

#include "core/MonotonicClock.h"
#include "core/Trace.h"
#include "display/BitmapData.h"
#include "media/GlobalVideo.h"
#include "media/WebmHandler.h"
#include "support/VideoFolder.h"
#include "video/WebmIoFile.h"
#include "video/WebmPlayer.h"

namespace {

// The clock is manual, so video time moves only through run and the frame numbers in the tests are
// exact. The global slot and the trace capture outlive a test, so TearDown resets them.
class Handler : public ::testing::Test {
protected:
    void SetUp() override {
        MonotonicClock::setManual(true);
        TraceSink::setCapturing(true);
        TraceSink::setEcho(false);
        TraceSink::clear();
    }
    void TearDown() override {
        GlobalVideo::clear();
        TraceSink::setCapturing(false);
        MonotonicClock::setManual(false);
    }
    void run(double seconds) {
        // Sixty steps per second, each moving the clock before the players look at it. The count
        // is cut to a whole number: 0.5 gives 30 steps.
        for (int i = 0; i < int(seconds * 60); ++i) {
            MonotonicClock::advanceMs(1000.0 / 60);
            WebmPlayer::updateAll();
        }
    }
    VideoFolder folder;
    WebmHandler handler;
};

TEST_F(Handler, BeforeThePlayerIsMadeNothingReachesIt) {
    EXPECT_FALSE(handler.initialized || handler.played || handler.paused || handler.stopped || handler.ended);
    EXPECT_EQ(handler.vidPath, "");
    handler.stop();
    handler.restart();
    handler.play();
    EXPECT_FALSE(handler.played || handler.stopped) << "stop, restart and play wait for makePlayer";
    // Unlike play and stop, pause sets its flag even without a player. The calls after it must
    // also cope with there being none.
    handler.pause();
    EXPECT_TRUE(handler.paused);
    handler.resume();
    handler.clearPause();
    handler.show();
    EXPECT_FALSE(handler.paused);
}

TEST_F(Handler, AnEmptySourceKeepsThePath) {
    handler.source(VideoFolder::indexed);
    handler.source("");
    EXPECT_EQ(handler.vidPath, VideoFolder::indexed);
}

TEST_F(Handler, ThePlayerOpensThePlaceholderHiddenThenTheSongsVideo) {
    handler.source(VideoFolder::placeholder);
    handler.makePlayer();
    ASSERT_TRUE(handler.webm);
    EXPECT_TRUE(handler.initialized);
    EXPECT_FALSE(handler.webm->visible);
    EXPECT_TRUE(handler.webm->isOpen());
    EXPECT_EQ(handler.io->path(), VideoFolder::placeholder);
    // The two files differ in width, 64 against 1280, so the later check proves that the second
    // video was really opened and not just its path stored.
    EXPECT_EQ(handler.webm->bitmapData->width(), 64);

    handler.source(VideoFolder::indexed);
    handler.updatePlayer();
    EXPECT_EQ(handler.io->path(), VideoFolder::indexed);
    EXPECT_EQ(handler.webm->bitmapData->width(), 1280);
    handler.show();
    EXPECT_TRUE(handler.webm->visible);
}

TEST_F(Handler, PauseAndResumeActOnThePlayerAndResumeWhilePlayingChangesNothing) {
    handler.source(VideoFolder::indexed);
    handler.makePlayer();
    handler.restart();
    run(0.5);
    EXPECT_TRUE(handler.playing());
    handler.resume();
    // Half a second gives frame 15, so the file runs at 30 frames per second. A resume that
    // started the video over would show frame 0.
    EXPECT_EQ(handler.webm->frameIndex(), 15) << "resuming a playing video keeps its place";
    handler.pause();
    run(1);
    EXPECT_EQ(handler.webm->frameIndex(), 15);
    handler.resume();
    // The clock has moved two seconds in all, but the paused one must not count: 15 frames before
    // the pause and 15 after it make 30, not 60.
    run(0.5);
    EXPECT_EQ(handler.webm->frameIndex(), 30);
}

TEST_F(Handler, EndedIsSetOnceAndStaysAfterARestart) {
    handler.source(VideoFolder::placeholder);  // one second
    handler.makePlayer();
    handler.restart();
    // Half a second past the end, so an ending reported on each update would leave many traces
    // instead of one.
    run(1.5);
    EXPECT_TRUE(handler.ended);
    int endings = 0;
    for (const auto& line : TraceSink::lines()) endings += line.text == "IT ENDED!";
    EXPECT_EQ(endings, 1);
    handler.restart();
    EXPECT_TRUE(handler.webm->isPlaying()) << "it plays again";
    // The flag tells that the video has ended at some time, not that it is standing still now: it
    // is true while the player plays again.
    EXPECT_TRUE(handler.ended);
    run(0.5);
    EXPECT_TRUE(handler.ended);
}

TEST_F(Handler, AFileItCannotOpenGivesAnEmptyPlayerThatNeverEnds) {
    handler.source("assets/videos/missing.webm");
    handler.makePlayer();
    EXPECT_TRUE(handler.initialized);
    EXPECT_FALSE(handler.webm->isOpen());
    // Restarting a player without a file must be harmless, and the two seconds after it must not
    // count as reaching an end.
    handler.restart();
    run(2);
    EXPECT_FALSE(handler.ended);
    EXPECT_TRUE(TraceSink::contains("cannot open video file assets/videos/missing.webm"));
}

TEST(GlobalVideoSlot, HoldsTheCurrentPlayerUntilCleared) {
    // The slot is global and this test has no fixture, so it clears the slot itself before and
    // after use.
    GlobalVideo::clear();
    EXPECT_EQ(GlobalVideo::get(), nullptr) << "no player before setWebm";
    auto handler = std::make_shared<WebmHandler>();
    GlobalVideo::setWebm(handler);
    EXPECT_TRUE(GlobalVideo::isWebm);
    EXPECT_EQ(GlobalVideo::get(), handler);
    GlobalVideo::clear();
    EXPECT_FALSE(GlobalVideo::isWebm);
    EXPECT_EQ(GlobalVideo::get(), nullptr);
}

}  // namespace
