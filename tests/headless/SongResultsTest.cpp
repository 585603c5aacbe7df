// A free-play song played to its end in bot play: the results screen opens with the play's timing
// graph across the whole song, accept leads to the free-play list, and F1 starts watching the replay
// just saved. Pictures are written for a look.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>

#include "FreeplayState.h"
#include "HitGraph.h"
#include "OFLSprite.h"
#include "PlayState.h"
#include "Record.h"
#include "Replay.h"
#include "ResultsScreen.h"
#include "core/FlxG.h"
#include "display/BitmapData.h"
#include "input/FlxKey.h"
#include "render/FlxCamera.h"
#include "sound/FlxSoundFrontEnd.h"
#include "support/PlaySession.h"
#include "support/TestPaths.h"
#include "text/FlxText.h"

namespace fs = std::filesystem;

namespace {
struct SongResults : ::testing::Test {
    fs::path previousFolder = fs::current_path();
    std::string folder = TestPaths::freshTempDir("song-results");  // the replay is written here
    std::unique_ptr<TestHarness> h;

    void SetUp() override {
        fs::current_path(folder);
        // A note every 2 s from the start of Tutorial's instrumental to its last seconds.
        std::vector<PlaySession::FixtureNote> notes;
        for (int i = 0; i < 28; ++i) notes.push_back({1000.0 + i * 2000, i % 4});
        PlaySession::Setup setup;
        setup.song = PlaySession::chart({{true, notes}}, 100);
        setup.settings = {{"botplay", true}};
        h = std::make_unique<TestHarness>(PlaySession::options(setup));
    }
    void TearDown() override {
        h.reset();
        fs::current_path(previousFolder);
    }

    // Plays the current song to its end without drawing it; the results screen, or null.
    std::shared_ptr<ResultsScreen> playToResults() {
        const auto play = h->stateAs<PlayState>();
        if (!play) return nullptr;
        play->camGame->visible = play->camHUD->visible = false;
        for (int i = 0; i < 1000 && h->overlays().empty(); ++i) h->step(0.1);
        play->camGame->visible = play->camHUD->visible = true;
        return std::dynamic_pointer_cast<ResultsScreen>(play->subState());
    }
    void press(int key) {
        h->keyDown(key);
        h->step();
        h->keyUp(key);
        h->step();
    }
    // The right-most column of the copy holding a sick point (cyan), or -1.
    static int lastSickColumn(const OFLSprite& copy) {
        const auto& px = *copy.pixels();
        int last = -1;
        for (int y = 0; y < px.height(); ++y)
            for (int x = 0; x < px.width(); ++x)
                if (px.getPixel32(x, y) == 0xFF00FFFFu) last = std::max(last, x);
        return last;
    }
    void capture(const std::string& name) {
        const std::string path = folder + "/" + name;
        ASSERT_TRUE(h->capture(path));
        std::cout << "picture: " << path << "\n";
    }
};
}  // namespace

TEST_F(SongResults, TheEndShowsTheWholeSongsGraphAndAcceptLeadsToTheList) {
    auto results = playToResults();
    ASSERT_TRUE(results);
    h->steps(40);
    EXPECT_EQ(results->text->text(), "Song Cleared!");
    EXPECT_NE(results->comboText->text().find("Sicks - 28\n"), std::string::npos) << results->comboText->text();
    EXPECT_NE(results->comboText->text().find("F1 - View replay\nF2 - Replay song"), std::string::npos);
    ASSERT_EQ(results->graph->history.size(), 28u);
    // The last hit, 55 s into a song of about 60 s, shows near the copy's right edge.
    EXPECT_GT(FlxG::sound.music->length(), 55000);
    EXPECT_GT(lastSickColumn(*results->graphSprite), int(0.9 * 495));
    capture("results.png");

    press(FlxKey::ENTER);
    for (int i = 0; i < 120 && !h->stateAs<FreeplayState>(); ++i) h->step();
    EXPECT_TRUE(h->stateAs<FreeplayState>());
    EXPECT_FALSE(PlayState::loadRep);
    EXPECT_EQ(PlayState::rep, nullptr);
}

TEST_F(SongResults, F1WatchesTheReplayJustSaved) {
    ASSERT_TRUE(playToResults());
    const std::string replayFile = PlayState::rep->path;
    EXPECT_TRUE(fs::exists(Replay::folder() + replayFile));
    const auto played = h->state();
    press(FlxKey::F1);
    const auto watching = h->stateAs<PlayState>();
    ASSERT_TRUE(watching && watching != played);
    EXPECT_TRUE(PlayState::loadRep);
    EXPECT_EQ(PlayState::rep->path, replayFile);
    EXPECT_EQ(Record::get(PlayState::rep->replay, "songNotes").size(), 28u);
    h->steps(60);
    EXPECT_EQ(h->state(), watching);
    capture("watching-replay.png");
}
