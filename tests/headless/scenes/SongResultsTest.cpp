// A free-play song played to its end in bot play: the results screen opens with the play's timing
// graph across the whole song, accept leads to the free-play list, and F1 watches the replay just
// saved to its end, where the results come again. Pictures are written for a look.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>

#include "core/FlxG.h"
#include "display/BitmapData.h"
#include "input/FlxKey.h"
#include "menus/FreeplayState.h"
#include "play/PlayState.h"
#include "render/FlxCamera.h"
#include "rhythm/Record.h"
#include "rhythm/Replay.h"
#include "scenes/HitGraph.h"
#include "scenes/OFLSprite.h"
#include "scenes/ResultsScreen.h"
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
        // Tutorial's own chart: F1 reads it again from its file for the replay.
        PlaySession::Setup setup;
        setup.settings = {{"botplay", true}};
        h = std::make_unique<TestHarness>(PlaySession::options(setup));
    }
    void TearDown() override {
        h.reset();
        fs::current_path(previousFolder);
    }

    // Plays the current song to its end without drawing it, in frames of frameS; the results screen,
    // or null.
    std::shared_ptr<ResultsScreen> playToResults(double frameS = 0.1) {
        const auto play = h->stateAs<PlayState>();
        if (!play) return nullptr;
        play->camGame->visible = play->camHUD->visible = false;
        for (int i = 0; i < 100 / frameS && h->overlays().empty(); ++i) h->step(frameS);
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
    const int hits = PlayState::sicks;
    ASSERT_GT(hits, 20);
    EXPECT_EQ(results->text->text(), "Song Cleared!");
    EXPECT_NE(results->comboText->text().find("Sicks - " + std::to_string(hits) + "\n"), std::string::npos);
    EXPECT_NE(results->comboText->text().find("F1 - View replay\nF2 - Replay song"), std::string::npos);
    ASSERT_EQ(results->graph->history.size(), std::size_t(hits));
    // Every hit is plotted across the song, the last one (a few seconds before its end) near the right edge.
    const double songMs = FlxG::sound.music->length();
    const double lastHitMs = results->graph->history.back().time;
    EXPECT_GT(lastHitMs / songMs, 0.8);
    EXPECT_GT(lastSickColumn(*results->graphSprite), int(0.8 * 495));
    capture("results.png");

    press(FlxKey::ENTER);
    for (int i = 0; i < 120 && !h->stateAs<FreeplayState>(); ++i) h->step();
    EXPECT_TRUE(h->stateAs<FreeplayState>());
    EXPECT_FALSE(PlayState::loadRep);
    EXPECT_EQ(PlayState::rep, nullptr);
}

TEST_F(SongResults, F1WatchesTheReplayJustSavedToTheResultsAgain) {
    ASSERT_TRUE(playToResults());
    const int hits = PlayState::sicks;
    const std::string replayFile = PlayState::rep->path;
    EXPECT_TRUE(fs::exists(Replay::folder() + replayFile));
    const auto played = h->state();
    press(FlxKey::F1);
    const auto watching = h->stateAs<PlayState>();
    ASSERT_TRUE(watching && watching != played);
    EXPECT_TRUE(PlayState::loadRep);
    EXPECT_EQ(PlayState::rep->path, replayFile);
    h->steps(60);
    capture("watching-replay.png");

    auto again = playToResults(1.0 / 30);  // a replay presses at frames: 100 ms ones merge presses
    ASSERT_TRUE(again);
    h->steps(40);
    EXPECT_EQ(PlayState::sicks, hits);
    EXPECT_EQ(again->graph->history.size(), std::size_t(hits));
    EXPECT_EQ(again->comboText->text().find("F1 - View replay"), std::string::npos) << "watching a replay";
    capture("results-after-replay.png");
}
