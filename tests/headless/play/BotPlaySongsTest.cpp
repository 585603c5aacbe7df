// Whole songs in bot play, from the countdown to the end of the song: every player note is hit,
// nothing is missed and nothing was left to load while the song played. The scene is not drawn (the cameras are hidden), so a song costs only its updates.
#include <gtest/gtest.h>

#include "core/FlxSubState.h"
#include "input/FlxKey.h"
#include "play/PlayState.h"
#include "rhythm/Note.h"
#include "scenes/ResultsScreen.h"
#include "support/PlaySession.h"

namespace {

struct SongRun {
    int playerNotes = 0;  // taps and sustain segments the player has to hit
    bool ended = false;
};

// Plays the song to its end at 60 frames a second; the counters stay on PlayState.
SongRun playThrough(TestHarness& harness) {
    SongRun run;
    const auto play = harness.stateAs<PlayState>();
    if (!play) return run;
    for (const auto& note : play->unspawnNotes) run.playerNotes += note->mustPress;
    PlaySession::stopDrawing(*play);
    const double songMs = play->unspawnNotes.back()->strumTime + 60000;
    for (int frame = 0; frame < songMs / 1000 * 60; ++frame) {
        harness.step(1.0 / 60);
        if (!harness.overlays().empty()) break;
    }
    run.ended = !play->canPause && std::dynamic_pointer_cast<ResultsScreen>(play->subState()) != nullptr;
    return run;
}

class BotPlaySong : public ::testing::TestWithParam<std::string> {};

TEST_P(BotPlaySong, EveryPlayerNoteIsHitAndNothingIsMissed) {
    PlaySession::Setup setup;
    setup.title = GetParam();
    setup.settings = {{"botplay", true}};
    TestHarness harness(PlaySession::options(setup));
    const SongRun run = playThrough(harness);
    const auto play = harness.stateAs<PlayState>();
    ASSERT_TRUE(play);
    EXPECT_TRUE(run.ended);
    EXPECT_EQ(PlayState::misses, 0);
    EXPECT_EQ(PlayState::shits + PlayState::bads + PlayState::goods, 0);
    EXPECT_EQ(static_cast<int>(play->saveNotes.size()), run.playerNotes);
    EXPECT_GT(play->health, 0);
    EXPECT_EQ(play->unspawnNotes.size(), 0u);
    EXPECT_EQ(PlaySession::notPreloaded(harness), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(ShippedSongs, BotPlaySong, ::testing::Values("Tutorial", "Asteroids", "Weightless", "Event Horizon", "Ultraviolet", "Gravity", "Singularity"),
                         [](const auto& info) { std::string name = info.param; std::erase(name, ' '); return name; });

}  // namespace

namespace {

double lastNoteMs(const Value& song) {
    double last = 0;
    for (const Value& section : song["notes"])
        for (const Value& note : section["sectionNotes"]) last = std::max(last, note[0].get<double>());
    return last;
}

// A whole story week in bot play, each song started 4 s before its last note: every song leads to the
// next (the second week through its transformation cutscene) and the week ends in the results screen.
class BotPlayWeek : public ::testing::TestWithParam<int> {};

TEST_P(BotPlayWeek, ReachesTheWeeksEnd) {
    const int week = GetParam();
    const std::vector<std::vector<std::string>> weeks{{"Asteroids", "Weightless", "Event Horizon"},
                                                      {"Ultraviolet", "Gravity", "Singularity"}};
    PlaySession::Setup setup;
    setup.title = weeks[week].front();
    setup.storyMode = true;
    setup.storyWeek = week;
    setup.storyPlaylist = weeks[week];
    setup.settings = {{"botplay", true}};
    setup.beforeCreate = [] { PlayState::startTime = lastNoteMs(PlayState::SONG) - 4000; };
    TestHarness harness(PlaySession::options(setup));
    std::vector<std::string> played;
    std::shared_ptr<PlayState> current;
    for (int frame = 0; frame < 60 * 90 && !PlayState::inResults; ++frame) {
        if (const auto play = harness.stateAs<PlayState>(); play && play != current) {
            current = play;
            played.push_back(play->curSong);
            PlaySession::stopDrawing(*play);
        }
        // Each song opens with its dialogue: read it with SPACE.
        if (current && current->inCutscene && frame % 10 == 0) harness.keyDown(FlxKey::SPACE);
        if (frame % 10 == 2) harness.keyUp(FlxKey::SPACE);
        // The next song's chart is in place once this one has ended: it starts near its end too.
        if (current && !current->canPause && !PlayState::storyPlaylist.empty())
            PlayState::startTime = lastNoteMs(PlayState::SONG) - 4000;
        harness.step(1.0 / 60);
    }
    EXPECT_EQ(played, weeks[week]);
    EXPECT_TRUE(PlayState::inResults);
    ASSERT_TRUE(current);
    EXPECT_TRUE(std::dynamic_pointer_cast<ResultsScreen>(current->subState()));
    EXPECT_TRUE(PlayState::storyPlaylist.empty());
    EXPECT_EQ(PlayState::campaignMisses, 0);
    EXPECT_GT(PlayState::campaignScore, 0);
    EXPECT_EQ(PlaySession::notPreloaded(harness), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(StoryWeeks, BotPlayWeek, ::testing::Values(0, 1));

}  // namespace
