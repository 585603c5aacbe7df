// A script's background video on the song screen (with the stand-in player): behind the characters,
// waiting for the song when started in the count-in, off the screen once it ends; and a script's
// own objects coming and going.
#include <gtest/gtest.h>

#include "app/Window.h"
#include "characters/Boyfriend.h"
#include "characters/Character.h"
#include "display/FlxGraphic.h"
#include "display/FlxSprite.h"
#include "input/FlxKey.h"
#include "media/GlobalVideo.h"
#include "media/WebmHandler.h"
#include "play/PlayState.h"
#include "scenes/PauseSubState.h"
#include "support/PlaySession.h"
#include "support/TestPaths.h"

namespace {

constexpr const char* kVideo = "assets/videos/intro.webm";

struct PlayVideo : ::testing::Test {
    TestHarness h{PlaySession::options(setup())};
    std::shared_ptr<PlayState> play = h.stateAs<PlayState>();

    static PlaySession::Setup setup() {
        PlaySession::Setup s;
        s.song = PlaySession::chart({{true, {{500, 0}, {1000, 1}, {1500, 2}, {6000, 3}}}});
        s.settings = {{"botplay", true}};
        return s;
    }
    void SetUp() override {
        ASSERT_TRUE(play);
        GlobalVideo::setWebm(nullptr);
        PlayState::webmHandler = nullptr;
    }
    void toSongStart() {
        for (int i = 0; i < 100 && !play->songStarted; ++i) h.step(0.1);  // large frames: nothing here is timed
        ASSERT_TRUE(play->songStarted);
    }
    int indexOf(const std::shared_ptr<FlxBasic>& object) const { return play->indexOf(object); }
    void expectBehindTheCharacters() const {
        const int video = indexOf(play->videoSprite);
        ASSERT_GE(video, 0);
        const std::shared_ptr<FlxBasic> characters[] = {PlayState::gf, PlayState::boyfriend, PlayState::dad};
        for (const auto& character : characters) EXPECT_GT(indexOf(character), video);
    }
    bool listensToFocus() { return h.window().onFocusOut.has(play, &PlayState::focusOut); }
};

TEST_F(PlayVideo, StartedInTheCountInItWaitsForTheSong) {
    h.steps(3);
    play->backgroundVideo(kVideo);
    const auto handler = PlayState::webmHandler;
    ASSERT_TRUE(handler);
    EXPECT_EQ(GlobalVideo::get(), handler);
    EXPECT_TRUE(GlobalVideo::isWebm);
    EXPECT_EQ(handler->vidPath, kVideo);
    EXPECT_EQ(handler->webm->path, kVideo) << "the player reloaded itself for the song's video";
    EXPECT_EQ(handler->webm->name, "WEBM SHIT");
    EXPECT_TRUE(handler->webm->visible);
    EXPECT_EQ(WebmHandler::SKIP_STEP_LIMIT, 90);
    EXPECT_TRUE(play->useVideo);
    EXPECT_TRUE(h.traced("poggers"));
    EXPECT_EQ(play->videoSprite->x, -470);
    EXPECT_EQ(play->videoSprite->y, -30);
    EXPECT_EQ(play->videoSprite->graphic()->bitmap, handler->webm->bitmapData) << "the player's live frame";
    EXPECT_DOUBLE_EQ(play->videoSprite->scale.x, 1.2);
    EXPECT_DOUBLE_EQ(play->videoSprite->scale.y, 1.2);
    expectBehindTheCharacters();
    EXPECT_TRUE(handler->paused);
    EXPECT_FALSE(handler->playing());

    toSongStart();
    EXPECT_FALSE(handler->paused);
    EXPECT_TRUE(handler->playing());
}

TEST_F(PlayVideo, StartedMidSongItPlaysAtOnceAndLeavesWhenItEnds) {
    toSongStart();
    play->backgroundVideo(kVideo);
    play->backgroundVideo(kVideo);  // a second video replaces the player; the first sprite stays
    const auto first = play->members[std::size_t(indexOf(PlayState::gf)) - 2];
    const auto handler = PlayState::webmHandler;
    EXPECT_TRUE(handler->playing());
    expectBehindTheCharacters();
    EXPECT_TRUE(listensToFocus());

    h.step();
    EXPECT_GE(indexOf(play->videoSprite), 0);
    EXPECT_TRUE(h.capture(TestPaths::picture("play", "play-video.png")));  // the blank frame over the stage, under the characters
    handler->webm->complete();
    h.step();
    EXPECT_EQ(indexOf(play->videoSprite), -1);
    EXPECT_TRUE(play->removedVideo);
    EXPECT_FALSE(listensToFocus());
    EXPECT_GE(indexOf(first), 0);
}

TEST_F(PlayVideo, LosingFocusWhileItPlaysPausesTheSongOnce) {
    toSongStart();
    h.window().onFocusOut.dispatch();
    EXPECT_FALSE(play->paused) << "no video, no listener";
    play->backgroundVideo(kVideo);
    play->backgroundVideo(kVideo);
    h.window().onFocusOut.dispatch();
    EXPECT_TRUE(play->paused);
    h.step();
    EXPECT_TRUE(std::dynamic_pointer_cast<PauseSubState>(play->subState()));
}

TEST_F(PlayVideo, TheSongsEndAndTheChartEditorStopIt) {
    toSongStart();
    play->backgroundVideo(kVideo);
    h.keyDown(FlxKey::SEVEN);
    h.step();
    EXPECT_TRUE(PlayState::webmHandler->stopped);
    EXPECT_EQ(indexOf(play->videoSprite), -1);
    EXPECT_TRUE(play->removedVideo);
    EXPECT_FALSE(listensToFocus());
}

TEST_F(PlayVideo, AtTheSongsEndItStopsAndItsSpriteGoes) {
    toSongStart();
    play->backgroundVideo(kVideo);
    play->endSong();
    EXPECT_TRUE(PlayState::webmHandler->stopped);
    EXPECT_EQ(indexOf(play->videoSprite), -1);
    EXPECT_FALSE(listensToFocus());
}

TEST_F(PlayVideo, APathOutsideTheVideoFolderStartsNothing) {
    for (const char* path : {"assets/videos/../../x.webm", "/tmp/x.webm", "assets/videos/x.ogg"}) {
        play->backgroundVideo(path);
        EXPECT_TRUE(h.traced(std::string("Not a video inside assets/videos/: ") + path)) << path;
    }
    EXPECT_FALSE(play->useVideo);
    EXPECT_FALSE(play->videoSprite);
    EXPECT_FALSE(PlayState::webmHandler);
}

TEST_F(PlayVideo, AScriptObjectRemovedLeavesAHole) {
    const auto sprite = std::make_shared<FlxSprite>();
    const auto after = std::make_shared<FlxSprite>();
    play->addObject(sprite);
    play->addObject(after);
    const int at = indexOf(sprite);
    EXPECT_EQ(at, play->length() - 2) << "added at the end";
    const int length = play->length();
    play->removeObject(sprite);
    EXPECT_EQ(play->length(), length);
    EXPECT_EQ(play->members[std::size_t(at)], nullptr);
    EXPECT_EQ(indexOf(after), at + 1);
    h.steps(3);
}

}  // namespace
