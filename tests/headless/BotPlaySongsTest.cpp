// Whole songs in bot play, from the countdown to the end of the song: every player note is hit and
// nothing is missed. The scene is not drawn (the cameras are hidden), so a song costs only its updates.
#include <gtest/gtest.h>

#include "Note.h"
#include "PlayState.h"
#include "ResultsScreen.h"
#include "core/FlxSubState.h"
#include "render/FlxCamera.h"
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
    play->visible = false;
    play->camGame->visible = play->camHUD->visible = false;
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
}

INSTANTIATE_TEST_SUITE_P(ShippedSongs, BotPlaySong, ::testing::Values("Tutorial", "Asteroids", "Weightless", "Event Horizon", "Ultraviolet", "Gravity", "Singularity"),
                         [](const auto& info) { std::string name = info.param; std::erase(name, ' '); return name; });

}  // namespace
