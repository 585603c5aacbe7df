// Loading before the count-in: a song played from its countdown to its end decodes nothing on the
// main thread (any sound or image loaded lazily while it plays shows up as a "was not preloaded"
// trace), and the playing flag follows the song through the pause menu. Its replay stays out of the
// build tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "assets/Assets.h"
#include "core/EngineCounts.h"
#include "headless/play/stage/StageFixture.h"
#include "input/FlxKey.h"
#include "play/PlayState.h"
#include "play/SongPreload.h"
#include "rhythm/Replay.h"
#include "scenes/ResultsScreen.h"
#include "shell/Paths.h"
#include "support/PlayScript.h"
#include "support/TestPaths.h"

namespace {

bool listed(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

struct Song {
    PlaySession::Setup setup;
    std::vector<std::string> images;  // a few the preload must list (the note style's versions)
    std::vector<std::string> sounds;
    std::function<bool(const PlayState&)> effectOn;  // true on a frame where the stage's effect plays
};

// Ids are made once the libraries are loaded (they name the library that holds the file).
Song songFor(const std::string& name) {
    Song song;
    if (name == "Asteroids") {
        song.setup.title = "Asteroids";
        song.images = {Paths::image("ready"), Paths::image("sick"), Paths::image("num9")};
        song.sounds = {Paths::inst("Asteroids"), Paths::voices("Asteroids"), Paths::sound("introGo"),
                       Paths::sound("missnote3")};
        return song;
    }
    // The stages whose effects play sounds at random beats: the lightning's thunder, the passing car.
    if (name == "Halloween" || name == "Limo") {
        song.setup = StageFixture::setup(name == "Halloween" ? "halloween" : "limo", "Tutorial");
        song.sounds = name == "Halloween" ? std::vector{Paths::sound("thunder_1"), Paths::sound("thunder_2")}
                                          : std::vector{Paths::sound("carPass0"), Paths::sound("carPass1")};
        song.effectOn = name == "Halloween" ? [](const PlayState& p) { return p.lightningStrikeBeat > 0; }
                                            : [](const PlayState& p) { return !p.fastCarCanDrive; };
        return song;
    }
    // Six seconds of taps and holds on both sides in the pixel style, on the school stage.
    std::vector<PlaySession::FixtureNote> notes;
    for (int i = 0; i < 12; ++i) notes.push_back({1000.0 + i * 500, i % 8, i % 3 == 0 ? 300.0 : 0});
    song.setup.song = PlaySession::chart({{true, notes}}, 120, 1, "Tutorial", true);
    song.setup.song["stage"] = "school";
    song.setup.song["noteStyle"] = "pixel";
    song.setup.storyWeek = 6;
    song.images = {Paths::image("weeb/pixelUI/date-pixel"), Paths::image("weeb/pixelUI/sick-pixel"),
                   Paths::image("weeb/pixelUI/num0-pixel")};
    song.sounds = {Paths::sound("intro3-pixel"), Paths::sound("introGo-pixel"), Paths::sound("missnote1")};
    return song;
}

class PlayPreload : public ::testing::TestWithParam<std::string> {};

TEST_P(PlayPreload, ASongPlayedToItsEndLoadsNothingWhilePlaying) {
    PlaySession::Setup setup = songFor(GetParam()).setup;
    setup.settings["botplay"] = true;
    PlayScript script(setup, 1.0 / 30);
    auto& harness = script.harness();
    const auto play = script.play();
    ASSERT_TRUE(play);
    const Song song = songFor(GetParam());
    for (const auto& id : song.images) EXPECT_TRUE(listed(play->preload().imageIds(), id)) << id;
    for (const auto& id : song.sounds) EXPECT_TRUE(listed(play->preload().soundIds(), id)) << id;

    ASSERT_TRUE(play->startedCountdown);
    // Nor does it make a graphic: what it shows was made before.
    const long graphicsAtCountIn = EngineCounts::now().graphics;
    long mostGraphics = graphicsAtCountIn;
    int framesPlayed = 0;
    bool effectSeen = false;
    for (int frame = 0; frame < 30 * 600 && harness.overlays().empty(); ++frame) {
        ASSERT_TRUE(Assets::playing()) << "frame " << frame;
        mostGraphics = std::max(mostGraphics, EngineCounts::now().graphics);
        harness.step(1.0 / 30);
        framesPlayed += play->songStarted;
        effectSeen = effectSeen || (song.effectOn && song.effectOn(*play));
    }
    EXPECT_GT(framesPlayed, 0);
    if (song.effectOn) { EXPECT_TRUE(effectSeen); }
    EXPECT_EQ(mostGraphics, graphicsAtCountIn);
    EXPECT_TRUE(std::dynamic_pointer_cast<ResultsScreen>(play->subState()));
    EXPECT_FALSE(Assets::playing());
    EXPECT_EQ(PlayState::misses, 0);
    EXPECT_EQ(PlaySession::notPreloaded(harness), std::vector<std::string>{});
    // The replay the song saved went beside the game in the test's working folder, not the build tree.
    ASSERT_TRUE(PlayState::rep);
    const std::string replay = Replay::folder() + PlayState::rep->path;
    EXPECT_TRUE(std::filesystem::exists(replay)) << replay;
    EXPECT_FALSE(std::filesystem::exists(TestPaths::assetRoot() + replay)) << replay;
}

INSTANTIATE_TEST_SUITE_P(Songs, PlayPreload, ::testing::Values("Asteroids", "Pixel", "Halloween", "Limo"),
                         [](const auto& info) { return info.param; });

// The pause menu is made while the song stands still: it loads what it shows, and play goes on
// under the flag when it is closed.
TEST(PlayPreloadPause, ThePauseMenuLoadsFreelyAndResumingPlaysUnderTheFlagAgain) {
    PlaySession::Setup setup;
    setup.song = PlaySession::chart({{true, {{3000, 0}}}});
    PlayScript script(setup);
    auto& harness = script.harness();
    script.startSong();
    ASSERT_TRUE(Assets::playing());
    harness.keyDown(FlxKey::ENTER);
    harness.step();
    harness.keyUp(FlxKey::ENTER);
    harness.step();
    ASSERT_FALSE(harness.overlays().empty());
    EXPECT_FALSE(Assets::playing());
    harness.steps(10);
    harness.keyDown(FlxKey::ENTER);  // "Resume", the first line
    harness.step();
    harness.keyUp(FlxKey::ENTER);
    harness.steps(2);
    EXPECT_TRUE(harness.overlays().empty());
    EXPECT_TRUE(Assets::playing());
    EXPECT_EQ(PlaySession::notPreloaded(harness), std::vector<std::string>{});
}

}  // namespace
