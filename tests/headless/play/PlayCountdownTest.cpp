// The count-in: five beat-long ticks with their sounds and images, the start point that drops and
// places notes, and the song's start with the clock, music and vocals together.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/FlxG.h"
#include "display/FlxGraphic.h"
#include "display/FlxSprite.h"
#include "play/PlayState.h"
#include "rhythm/Conductor.h"
#include "rhythm/Note.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"
#include "support/OutputLatency.h"
#include "support/PlayScript.h"
#include "tween/FlxTimer.h"

namespace {

// The countdown images on screen (by the name in their graphic's key).
std::vector<std::string> countdownImages(const PlayState& play) {
    std::vector<std::string> shown;
    for (const auto& member : play.members) {
        const auto sprite = std::dynamic_pointer_cast<FlxSprite>(member);
        if (!sprite || !sprite->exists || !sprite->graphic()) continue;
        for (const char* name : {"ready", "set", "go"})
            if (sprite->graphic()->key.find(std::string("/images/") + name + ".png") != std::string::npos)
                shown.push_back(name);
    }
    return shown;
}

TEST(PlayCountdown, FiveTicksPlayThreeTwoOneGoOnTheBeat) {
    PlaySession::Setup setup;
    setup.song = PlaySession::chart({{true, {{4000, 0}}}});  // 120 bpm: a tick every 500 ms
    PlayScript script(setup);
    const auto play = script.play();
    auto& harness = script.harness();
    // Every sound that shows up in the engine's list counts once (the short ticks leave it again).
    std::set<std::weak_ptr<FlxSound>, std::owner_less<>> seen;  // weak: no address is reused
    for (const auto& sound : FlxG::sound.list.members()) seen.insert(sound);
    const std::size_t quiet = seen.size();
    struct Tick {
        double atMs;
        std::size_t soundsPlayed;
        std::vector<std::string> images;
    };
    const Tick ticks[] = {{490, 0, {}},        {510, 1, {}},      {1010, 2, {"ready"}},
                          {1510, 3, {"set"}},  {2010, 4, {"go"}}, {2510, 4, {}}};
    double elapsedMs = 0;
    for (const Tick& tick : ticks) {
        while (elapsedMs < tick.atMs) {
            harness.step(0.01);
            elapsedMs += 10;
            for (const auto& sound : FlxG::sound.list.members()) seen.insert(sound);
        }
        EXPECT_EQ(seen.size() - quiet, tick.soundsPlayed) << tick.atMs;
        auto shown = countdownImages(*play);
        // An image stays for its beat's fade; only the newest counts here.
        if (!tick.images.empty()) {
            ASSERT_FALSE(shown.empty()) << tick.atMs;
            EXPECT_EQ(shown.back(), tick.images.back()) << tick.atMs;
        }
    }
    EXPECT_TRUE(play->startTimer->finished);
    EXPECT_TRUE(play->songStarted);
}

// A start point of 30 s: notes up to it are dropped, the next 3500 ms go on screen at once.
TEST(PlayCountdown, AStartPointDropsTheNotesBeforeItAndPlacesTheNextOnes) {
    PlaySession::Setup setup;
    setup.song = PlaySession::chart({{true, {{29999, 0}, {30000, 1}, {33499, 2}, {33500, 3}}}}, 120, 1, "Tutorial", true);
    setup.startTime = 30000;
    PlayScript script(setup);
    const auto play = script.play();
    ASSERT_EQ(play->notes->length(), 1);
    EXPECT_EQ(play->notes->members[0]->strumTime, 33499);
    ASSERT_EQ(play->unspawnNotes.size(), 1u);
    EXPECT_EQ(play->unspawnNotes.front()->strumTime, 33500);

    script.startSong();
    // The song starts where the count-in's clock crossed zero: at most one frame past the start point.
    EXPECT_GE(Conductor::songPosition, 30000);
    EXPECT_LT(Conductor::songPosition, 30000 + 1000 / 60.0 + 1e-6);
    EXPECT_NEAR(FlxG::sound.music->time(), Conductor::songPosition, 1);
    EXPECT_NEAR(play->vocals->time(), Conductor::songPosition, 1);
    EXPECT_EQ(PlayState::startTime, 0);
}

// An output that plays what is mixed 40 ms later (beyond the 20 ms a resync allows): the song clock runs
// on from the count-in without a step, and from when the start is heard the music and the vocals are
// where the clock says, so the song never resyncs in its first second. Before, the music held its
// start position for those 40 ms while the clock ran on, and the first check moved the clock back.
TEST(PlayCountdown, WithOutputLatencyTheSongStartsWithoutAStep) {
    const AddedOutputLatency latency(40);
    PlaySession::Setup setup;
    setup.song = PlaySession::chart({{true, {{4000, 0}}}}, 120, 1, "Tutorial", true);
    PlayScript script(setup);
    const auto play = script.play();
    script.startSong();
    ASSERT_TRUE(FlxG::sound.music && FlxG::sound.music->playing());
    EXPECT_LT(Conductor::songPosition, 1000 / 60.0 + 1e-6);  // where the count-in's clock is
    double lastMs = Conductor::songPosition;
    for (int frame = 1; frame <= 60; ++frame) {
        script.harness().step(script.frameS());
        SCOPED_TRACE("frame " + std::to_string(frame));
        ASSERT_NEAR(Conductor::songPosition - lastMs, 1000 / 60.0, 1e-6);
        lastMs = Conductor::songPosition;
        if (frame * 1000 / 60.0 < 40 + 1000 / 60.0) continue;  // the start is still on its way
        EXPECT_NEAR(FlxG::sound.music->time(), Conductor::songPosition, 1.0);
        EXPECT_NEAR(play->vocals->time(), Conductor::songPosition, 1.0);
    }
}

}  // namespace
