// A script's background video on the song screen: behind the characters, waiting for the song when
// started in the count-in, off the screen once it ends, one video at a time, freed with its sprite
// by the editor key, the song's end and leaving; names it must refuse; and a script's own objects
// coming and going.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "app/Window.h"
#include "characters/Boyfriend.h"
#include "characters/Character.h"
#include "display/BitmapData.h"
#include "display/FlxGraphic.h"
#include "display/FlxSprite.h"
#include "input/FlxKey.h"
#include "media/GlobalVideo.h"
#include "media/WebmHandler.h"
#include "play/PlayState.h"
#include "render/Texture.h"
#include "scenes/PauseSubState.h"
#include "support/PlaySession.h"
#include "support/TestPaths.h"
#include "support/VideoFolder.h"
#include "video/WebmIoFile.h"
#include "video/WebmPlayer.h"

namespace {

constexpr const char* kVideo = VideoFolder::indexed;

// Members are built in the order written and destroyed in reverse, so the folder exists before the
// screen and outlasts it.
struct PlayVideo : ::testing::Test {
    VideoFolder folder;  // first: the screen opens videos relative to it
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
        // Both are static and survive a fixture; a player left by an earlier test would otherwise
        // be taken for this one's.
        GlobalVideo::clear();
        PlayState::webmHandler = nullptr;
    }
    void toSongStart() {
        // At most 100 steps of 0.1 s, ten seconds in all, and it stops on the first frame with the
        // song started, so callers begin at the song's start.
        for (int i = 0; i < 100 && !play->songStarted; ++i) h.step(0.1);  // large frames: nothing here is timed
        ASSERT_TRUE(play->songStarted);
    }
    int indexOf(const std::shared_ptr<FlxBasic>& object) const { return play->indexOf(object); }
    void expectBehindTheCharacters() const {
        const int video = indexOf(play->videoSprite);
        // Members draw in list order, so a lower index is further back. The bound comes first
        // because a missing sprite has index -1, which would pass as behind each character.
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
    EXPECT_EQ(handler->io->path(), kVideo) << "the player reloaded itself for the song's video";
    EXPECT_EQ(handler->webm->bitmapData->width(), 1280);
    EXPECT_EQ(handler->webm->name, "WEBM SHIT");
    EXPECT_TRUE(handler->webm->visible);
    EXPECT_EQ(WebmPlayer::SKIP_STEP_LIMIT, 90);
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
    h.steps(10);
    EXPECT_EQ(handler->webm->frameIndex(), 0) << "held at its first picture through the count-in";

    toSongStart();
    EXPECT_FALSE(handler->paused);
    EXPECT_TRUE(handler->playing());
    // Thirty steps of 1/30 s are one second; frame 30 after them means the video runs at 30 frames
    // per second from the song's start and the count-in used up none of it.
    h.steps(30, 1.0 / 30);
    EXPECT_EQ(handler->webm->frameIndex(), 30);
}

TEST_F(PlayVideo, StartedMidSongItPlaysAtOnceAndLeavesWhenItEnds) {
    toSongStart();
    play->backgroundVideo(kVideo);
    const auto handler = PlayState::webmHandler;
    EXPECT_TRUE(handler->playing());
    expectBehindTheCharacters();
    EXPECT_TRUE(listensToFocus());

    // 15 steps of 0.1 s are 1.5 s, which at 30 frames per second is frame 45.
    h.steps(15, 0.1);
    EXPECT_EQ(handler->webm->frameIndex(), 45);
    EXPECT_TRUE(h.capture(TestPaths::picture("play", "play-video.png")));  // frame 45 behind the characters
    // The picture is taken, so drawing can stop; the 50 steps that follow add 5 s and run past the
    // video's end.
    PlaySession::stopDrawing(*play);
    h.steps(50, 0.1);
    EXPECT_TRUE(handler->ended);
    EXPECT_EQ(indexOf(play->videoSprite), -1);
    EXPECT_TRUE(play->removedVideo);
    EXPECT_FALSE(listensToFocus());
}

TEST_F(PlayVideo, ASecondStartReplacesTheFirstVideoAndItsSprite) {
    toSongStart();
    play->backgroundVideo(kVideo);
    h.steps(3);
    // Counted with the first video up, so its player and texture are included: equal numbers after
    // the second start mean one was replaced, not one added.
    const long players = WebmPlayer::liveInstances(), textures = Texture::liveInstances();
    // Weak, so the test does not keep the player alive itself. The sprite is held strongly, since
    // it has to be looked up after its removal.
    const std::weak_ptr<WebmHandler> first = PlayState::webmHandler;
    const auto firstSprite = play->videoSprite;
    play->backgroundVideo(kVideo);
    h.steps(3);
    EXPECT_TRUE(first.expired()) << "the first player is freed";
    EXPECT_EQ(indexOf(firstSprite), -1);
    // Removed objects leave null slots in members, hence the check on m.
    EXPECT_EQ(std::count_if(play->members.begin(), play->members.end(),
                            [&](const auto& m) { return m && (m == play->videoSprite || m == firstSprite); }),
              1);
    EXPECT_EQ(WebmPlayer::liveInstances(), players);
    EXPECT_EQ(Texture::liveInstances(), textures);
    expectBehindTheCharacters();
}

TEST_F(PlayVideo, NamesOutsideTheFolderAndFilesItCannotPlayShowNoVideo) {
    // The copy lies outside the video folder, and link.webm reaches it through a name inside, so a
    // check on the name alone would let it pass. The other two files have proper names but no
    // playable content.
    std::filesystem::copy_file(folder.root() / "assets/videos/frames.webm", folder.root() / "outside.webm");
    std::filesystem::create_symlink(folder.root() / "outside.webm", folder.root() / "assets/videos/link.webm");
    std::ofstream(folder.root() / "assets/videos/truncated.webm") << "\x1a\x45\xdf\xa3";
    std::ofstream(folder.root() / "assets/videos/corrupt.webm") << std::string(5000, 'x');
    toSongStart();
    // Each name is put between the folder and the extension: "../x" becomes
    // assets/videos/../x.webm. The one with a zero byte is given its length of 3, or the string
    // would end after "a".
    const std::string names[] = {"../x", "/etc/x", "concat:a|b", "http://h/x", "subfile,,x", std::string("a\0b", 3),
                                 "link", "truncated", "corrupt"};
    for (const std::string& name : names) {
        play->backgroundVideo("assets/videos/" + name + ".webm");
        h.steps(2, 0.1);
        const auto player = GlobalVideo::get();
        // No player at all and a player that is not open are both accepted, but a refused file
        // must not be reported as a video that ended.
        EXPECT_TRUE(!player || !player->webm->isOpen()) << name;
        EXPECT_TRUE(!player || !player->ended) << name;
    }
    h.steps(10, 0.1);
    EXPECT_FALSE(play->paused) << "the song goes on";
    EXPECT_TRUE(play->songStarted);
}

TEST_F(PlayVideo, LosingFocusWhileItPlaysPausesTheSongOnce) {
    toSongStart();
    h.window().onFocusOut.dispatch();
    EXPECT_FALSE(play->paused) << "no video, no listener";
    play->backgroundVideo(kVideo);
    // Started twice so that a listener added per start would be there twice when focus is lost.
    play->backgroundVideo(kVideo);
    h.window().onFocusOut.dispatch();
    EXPECT_TRUE(play->paused);
    h.step();
    EXPECT_TRUE(std::dynamic_pointer_cast<PauseSubState>(play->subState()));
}

TEST_F(PlayVideo, TheChartEditorKeyStopsAndFreesIt) {
    toSongStart();
    play->backgroundVideo(kVideo);
    const auto handler = PlayState::webmHandler;
    const auto sprite = play->videoSprite;
    h.keyDown(FlxKey::SEVEN);
    h.step();
    EXPECT_TRUE(handler->stopped);
    EXPECT_EQ(indexOf(sprite), -1);
    EXPECT_TRUE(play->removedVideo);
    EXPECT_FALSE(listensToFocus());
    EXPECT_FALSE(PlayState::webmHandler);
    EXPECT_FALSE(GlobalVideo::get());
}

TEST_F(PlayVideo, AtTheSongsEndItStopsAndIsFreedWithItsSprite) {
    toSongStart();
    play->backgroundVideo(kVideo);
    // Weak, because expiry can show that the player was freed only if the test holds no reference.
    const std::weak_ptr<WebmHandler> handler = PlayState::webmHandler;
    const auto sprite = play->videoSprite;
    play->endSong();
    EXPECT_TRUE(handler.expired());
    EXPECT_EQ(indexOf(sprite), -1);
    EXPECT_FALSE(play->videoSprite);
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
    // Removal empties the slot and does not shift the rest: with 12 members the sprite sits at 10
    // and the next at 11, and afterwards slot 10 is null, the length still 12 and the next still
    // at 11.
    play->removeObject(sprite);
    EXPECT_EQ(play->length(), length);
    EXPECT_EQ(play->members[std::size_t(at)], nullptr);
    EXPECT_EQ(indexOf(after), at + 1);
    // The frames have to run over the empty slot without touching it.
    h.steps(3);
}

}  // namespace
