// A background video over a real song: "Event Horizon" with the indexed test clip started from C++
// behind its characters, a picture mid-song that shows it, and the pause menu holding its picture.
#include <gtest/gtest.h>

#include <cstdlib>

#include "TestMedia.h"
#include "WebmWriter.h"
#include "characters/Boyfriend.h"
#include "characters/Character.h"
#include "display/BitmapData.h"
#include "display/FlxSprite.h"
#include "input/FlxKey.h"
#include "media/GlobalVideo.h"
#include "media/WebmHandler.h"
#include "play/PlayState.h"
#include "scenes/PauseSubState.h"
#include "support/PlaySession.h"
#include "support/TestPaths.h"
#include "support/VideoFolder.h"
#include "video/WebmPlayer.h"

using assetgen::FrameIndexCode;

namespace {

// Plays a real song with botplay on, puts the indexed clip behind it and checks the clip both in
// the player's bitmap and in a captured picture. SetUp steps until the song has started and only
// then asks for the video, so the frame counts in the tests begin at that moment. shown() decodes
// the frame number from the bitmap, so the two pause tests can switch drawing off. The player is
// reached through the global GlobalVideo, which TearDown clears.
struct SongVideo : ::testing::Test {
    VideoFolder folder;  // first: the screen opens videos relative to it
    TestHarness h{PlaySession::options([] {
        PlaySession::Setup s;
        s.title = "Event Horizon";
        s.settings = {{"botplay", true}};
        return s;
    }())};
    std::shared_ptr<PlayState> play = h.stateAs<PlayState>();

    void SetUp() override {
        ASSERT_TRUE(play);
        // At most 100 steps of 0.1 s, so a song that has not begun after 10 s fails the assertion
        // below instead of looping on.
        for (int i = 0; i < 100 && !play->songStarted; ++i) h.step(0.1);
        ASSERT_TRUE(play->songStarted);
        play->backgroundVideo(VideoFolder::indexed);
        ASSERT_TRUE(GlobalVideo::get());
    }
    void TearDown() override { GlobalVideo::clear(); }
    int shown() const {
        const auto& bitmap = *GlobalVideo::get()->webm->bitmapData;
        return FrameIndexCode::read(bitmap.pixels().data(), bitmap.width(), bitmap.height());
    }
};

// Pixels close to the clip's set-bit colour: only the video draws it.
int videoPixels(const HeadlessDriver::Picture& picture) {
    int n = 0;
    for (size_t i = 0; i + 3 < picture.rgba.size(); i += 4) {
        const uint8_t* p = &picture.rgba[i];
        // Counts a pixel when red, green and blue are all near the colour; alpha is ignored. (240,
        // 200, 60) is off by 15, 14 and 20 and counts, while (255, 214, 80) is off by 40 in blue
        // and does not.
        n += std::abs(p[0] - 255) < 30 && std::abs(p[1] - 214) < 30 && std::abs(p[2] - 40) < 40;
    }
    return n;
}

TEST_F(SongVideo, MidSongThePictureShowsTheVideoBehindTheCharacters) {
    h.steps(20, 0.1);
    // 20 steps of 0.1 s make 2 s, so frame 60 fits 30 clip frames a second.
    EXPECT_EQ(shown(), 60);
    const int video = play->indexOf(play->videoSprite);
    for (const std::shared_ptr<FlxBasic>& character : {std::shared_ptr<FlxBasic>(PlayState::gf),
                                                       std::shared_ptr<FlxBasic>(PlayState::boyfriend),
                                                       std::shared_ptr<FlxBasic>(PlayState::dad)})
        EXPECT_GT(play->indexOf(character), video);
    ASSERT_TRUE(h.capture(TestPaths::picture("media", "event-horizon-video.png")));
    EXPECT_GT(videoPixels(h.picture()), 20000) << "frame 60 (0b00111100) lights four blocks";
}

TEST_F(SongVideo, ThePauseMenuPausesItOnceAndHoldsItsPictureOverSixtyFrames) {
    PlaySession::stopDrawing(*play);  // the pictures are read from the player's bitmap
    h.steps(30);
    const auto handler = GlobalVideo::get();
    h.keyDown(FlxKey::ENTER);
    h.step();
    h.keyUp(FlxKey::ENTER);
    ASSERT_TRUE(std::dynamic_pointer_cast<PauseSubState>(play->subState()));
    EXPECT_TRUE(handler->paused);
    // Read after the pause frame, so the 60 steps that follow must leave exactly this frame in
    // place.
    const int held = shown();
    const uint64_t version = handler->webm->bitmapData->version();
    h.steps(60);
    EXPECT_EQ(shown(), held);
    EXPECT_EQ(handler->webm->bitmapData->version(), version) << "no new picture, no upload";
}

TEST_F(SongVideo, APausedVideoStaysPausedWhenThePauseMenuOpens) {
    PlaySession::stopDrawing(*play);
    const auto handler = GlobalVideo::get();
    handler->pause();
    h.steps(10);
    h.keyDown(FlxKey::ENTER);
    h.step();
    h.keyUp(FlxKey::ENTER);
    ASSERT_TRUE(std::dynamic_pointer_cast<PauseSubState>(play->subState()));
    EXPECT_TRUE(handler->paused);
    EXPECT_FALSE(handler->webm->isPlaying());
}

}  // namespace
