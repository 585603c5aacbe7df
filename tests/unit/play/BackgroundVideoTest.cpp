// The background video's player stand-in and the paths a script may start.
#include <gtest/gtest.h>

#include "display/BitmapData.h"
#include "media/GlobalVideo.h"
#include "media/WebmHandler.h"
#include "play/BackgroundVideo.h"

namespace {

TEST(BackgroundVideoPaths, OnlyWebmFilesInsideTheVideoFolder) {
    const struct {
        const char* path;
        bool accepted;
    } cases[] = {{"assets/videos/intro.webm", true},
                 {"assets/videos/daWeirdVid/dontDelete.webm", true},
                 {"assets/videos/.webm", false},
                 {"assets/videos/intro.mp4", false},
                 {"assets/videos/../../secret.webm", false},
                 {"assets/videos/a/../b.webm", false},
                 {"/assets/videos/intro.webm", false},
                 {"/etc/videos/intro.webm", false},
                 {"assets/images/intro.webm", false},
                 {"assets/videos/c:intro.webm", false},
                 {"assets/videos/a\\..\\b.webm", false},
                 {"", false}};
    for (const auto& c : cases) EXPECT_EQ(BackgroundVideo::isAcceptedPath(c.path), c.accepted) << c.path;
    EXPECT_FALSE(BackgroundVideo::isAcceptedPath(std::string("assets/videos/a\0b.webm", 23)));
}

TEST(WebmHandlerStandIn, FlagsFollowThePlayersEvents) {
    WebmHandler handler;
    EXPECT_FALSE(handler.initialized || handler.played || handler.paused || handler.stopped || handler.ended);
    EXPECT_EQ(handler.vidPath, "");
    handler.play();
    handler.restart();
    EXPECT_FALSE(handler.played) << "nothing plays before the player is made";

    handler.source("assets/videos/a.webm");
    handler.source("");
    EXPECT_EQ(handler.vidPath, "assets/videos/a.webm") << "an empty path is ignored";
    handler.makePlayer();
    ASSERT_TRUE(handler.webm);
    EXPECT_TRUE(handler.initialized);
    EXPECT_FALSE(handler.webm->visible) << "made hidden";
    EXPECT_EQ(handler.webm->bitmapData->width(), WebmPlayer::frameWidth);

    handler.restart();
    EXPECT_TRUE(handler.playing());
    handler.pause();
    EXPECT_TRUE(handler.paused);
    EXPECT_FALSE(handler.webm->playing);
    handler.resume();
    EXPECT_TRUE(handler.playing());
    handler.webm->complete();
    EXPECT_TRUE(handler.ended);
    EXPECT_FALSE(handler.playing());
    handler.stop();
    EXPECT_TRUE(handler.stopped);
}

TEST(WebmHandlerStandIn, TheGlobalSlotHoldsTheCurrentWebmPlayer) {
    GlobalVideo::isWebm = false;
    auto handler = std::make_shared<WebmHandler>();
    EXPECT_EQ(GlobalVideo::get(), nullptr);
    GlobalVideo::setWebm(handler);
    EXPECT_TRUE(GlobalVideo::isWebm);
    EXPECT_EQ(GlobalVideo::get(), handler);
    GlobalVideo::setWebm(nullptr);
    EXPECT_EQ(GlobalVideo::get(), nullptr);
}

}  // namespace
