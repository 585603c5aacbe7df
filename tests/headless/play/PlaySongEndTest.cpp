// The end of a song and the ways off the gameplay screen: the results screen or the free-play list,
// the next song of a story week, the week's end, a next chart that does not load, and the key
// listeners, which go with the screen whichever way it is left.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "assets/Assets.h"
#include "core/FlxG.h"
#include "display/FlxObject.h"
#include "editor/ChartingState.h"
#include "flash/Stage.h"
#include "input/FlxKey.h"
#include "input/KeyboardEvent.h"
#include "media/Discord.h"
#include "menus/FreeplayState.h"
#include "menus/MainMenuState.h"
#include "menus/StoryMenuState.h"
#include "play/PlayState.h"
#include "rhythm/Conductor.h"
#include "rhythm/Note.h"
#include "save/FlxSave.h"
#include "scenes/GameOverSubstate.h"
#include "scenes/ResultsScreen.h"
#include "settings/Highscore.h"
#include "shell/Paths.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"
#include "sound/Sound.h"
#include "support/PlayScript.h"

namespace {

// The fixture song starts 1.5 s before its instrumental ends.
PlaySession::Setup nearTheEnd() {
    // The chart holds a single note at 1000 ms. startTime is worked out from the asset when the
    // hook runs: an instrumental of 60000 ms would give a start of 58500 ms.
    PlaySession::Setup setup;
    setup.song = PlaySession::chart({{true, {{1000, 0}}}});
    setup.beforeCreate = [] { PlayState::startTime = Assets::getSound(Paths::inst("Tutorial"))->length() - 1500; };
    return setup;
}

// Steps until the current screen is no longer `play`, an overlay is open on it, or 10 s passed.
void stepUntilLeft(TestHarness& harness, const std::shared_ptr<PlayState>& play) {
    // The 600 rounds are the time limit at the default step of one sixtieth of a second. Running
    // out is not reported here, so the caller has to check what it was left with.
    for (int i = 0; i < 600 && harness.state() == play && !play->subState(); ++i) harness.step();
}

TEST(PlaySongEnd, FreePlayEndsInTheResultsScreenOverTheSong) {
    PlayScript script(nearTheEnd());
    auto& harness = script.harness();
    const auto play = script.play();
    stepUntilLeft(harness, play);
    // The results screen is an overlay on the song screen, which stays the current state; that is
    // why the end is looked for in subState() and not in the harness's state.
    ASSERT_TRUE(std::dynamic_pointer_cast<ResultsScreen>(play->subState()));
    EXPECT_FALSE(play->canPause);
    EXPECT_FALSE(FlxG::stage().hasEventListener(KeyboardEvent::KEY_DOWN));
    EXPECT_FALSE(PlayState::inResults);
    // inResults is still off when the overlay has just opened and on after 61 default steps, a
    // little over one second, so the flag does not tell whether the overlay is open.
    harness.steps(61);
    EXPECT_TRUE(PlayState::inResults);
    EXPECT_TRUE(Highscore::songScores.count("Tutorial"));
    EXPECT_TRUE(harness.traced("WENT BACK TO FREEPLAY??"));
}

// Behind the results screen the ended song stays ended: its tracks stopped, its clock and beat held.
TEST(PlaySongEnd, NothingRestartsBehindTheResultsScreen) {
    PlayScript script(nearTheEnd());
    auto& harness = script.harness();
    const auto play = script.play();
    stepUntilLeft(harness, play);
    ASSERT_TRUE(std::dynamic_pointer_cast<ResultsScreen>(play->subState()));
    // The sound is held directly so that the loop keeps watching this song's track even if
    // FlxG::sound.music is pointed at another one.
    const auto instrumental = FlxG::sound.music;
    const double positionMs = Conductor::songPosition;
    const int beat = play->curBeat, step = play->curStep;
    for (int i = 0; i < 200; ++i) {  // 10 s of frames on the manual clock
        harness.step(1.0 / 20);
        ASSERT_FALSE(instrumental && instrumental->playing()) << "the instrumental plays again at frame " << i;
        ASSERT_FALSE(play->vocals->playing()) << "the vocals play again at frame " << i;
    }
    EXPECT_EQ(Conductor::songPosition, positionMs);
    EXPECT_EQ(play->curBeat, beat);
    EXPECT_EQ(play->curStep, step);
}

TEST(PlaySongEnd, WithoutTheResultsScreenFreePlayGoesBackToTheList) {
    PlaySession::Setup setup = nearTheEnd();
    setup.settings = {{"scoreScreen", false}};
    PlayScript script(setup);
    stepUntilLeft(script.harness(), script.play());
    script.harness().step();
    EXPECT_TRUE(script.harness().stateAs<FreeplayState>());
}

TEST(PlaySongEnd, AStorySongLeadsToTheNextWithTheWeeksTotals) {
    PlaySession::Setup setup = nearTheEnd();
    setup.storyMode = true;
    // The front of the playlist is the song being played. Its end drops that entry, so {Tutorial,
    // Weightless} must have become {Weightless} when the second screen is up.
    setup.storyPlaylist = {"Tutorial", "Weightless"};
    PlayScript script(setup);
    auto& harness = script.harness();
    const auto first = script.play();
    first->songScore = 1234;
    stepUntilLeft(harness, first);
    harness.step();
    const auto second = harness.stateAs<PlayState>();
    ASSERT_TRUE(second);
    // Both screens are PlayStates, so the cast above would also succeed on the old one; this
    // comparison shows that a new screen was made.
    EXPECT_NE(second, first);
    EXPECT_EQ(second->curSong, "Weightless");
    EXPECT_EQ(PlayState::storyPlaylist, (std::vector<std::string>{"Weightless"}));
    EXPECT_EQ(PlayState::campaignScore, 1234);
    EXPECT_EQ(second->camFollow, first->camFollow);  // the camera goes on from where the last song left it
    // prevCamFollow hands the camera target from one screen to the next and has to be empty again
    // afterwards, or a later screen could pick up a stale target.
    EXPECT_FALSE(PlayState::prevCamFollow);
}

TEST(PlaySongEnd, TheLastStorySongEndsTheWeek) {
    // Each round builds a session of its own. The week's bookkeeping must come out the same with
    // and without the results screen; what differs is the screen that follows.
    for (const bool resultsScreen : {true, false}) {
        PlaySession::Setup setup = nearTheEnd();
        setup.storyMode = true;
        setup.storyWeek = 0;
        setup.storyPlaylist = {"Tutorial"};
        setup.settings = {{"scoreScreen", resultsScreen}, {"weekUnlocked", 0}};
        PlayScript script(setup);
        auto& harness = script.harness();
        const auto play = script.play();
        PlayState::misses = 2;
        stepUntilLeft(harness, play);
        harness.step();
        EXPECT_EQ(PlayState::campaignMisses, 2);
        EXPECT_TRUE(harness.traced("Week 0 beat (Week 1 unlocked)"));
        if (resultsScreen) {
            EXPECT_TRUE(std::dynamic_pointer_cast<ResultsScreen>(play->subState()));
        } else {
            EXPECT_TRUE(harness.stateAs<StoryMenuState>());
            EXPECT_EQ(Conductor::bpm, 120);
            EXPECT_TRUE(FlxG::sound.music && FlxG::sound.music->playing());  // the menu music
        }
    }
}

TEST(PlaySongEnd, ANextChartThatDoesNotLoadIsReportedAndTheStoryMenuFollows) {
    PlaySession::Setup setup = nearTheEnd();
    setup.storyMode = true;
    setup.storyPlaylist = {"Tutorial", "No Such Song"};
    PlayScript script(setup);
    stepUntilLeft(script.harness(), script.play());
    script.harness().step();
    EXPECT_TRUE(script.harness().stateAs<StoryMenuState>());
    ASSERT_EQ(script.harness().alerts().size(), 1u);
    EXPECT_NE(script.harness().alerts()[0].message.find("cannot be loaded"), std::string::npos) << script.harness().alerts()[0].message;
}

TEST(PlaySongEnd, ASecondEndOfTheSameSongDoesNothing) {
    PlaySession::Setup setup;
    setup.song = PlaySession::chart({{true, {{1000, 0}}}});
    setup.storyMode = true;
    setup.storyPlaylist = {"Tutorial", "Weightless", "Gravity"};
    PlayScript script(setup);
    // endSong is called directly, so this song need not start near its end. Of three entries the
    // first call drops Tutorial and leaves two; a second call that was not ignored would leave
    // one.
    script.play()->endSong();
    script.play()->endSong();  // a looping track completes again
    EXPECT_EQ(PlayState::storyPlaylist.size(), 2u);
}

// ---- Ways off the screen: the listeners and the playing flag go with it ----

struct Way {
    // Becomes the suffix of the generated test's name, so it has to be unique in the list and made
    // of letters, digits or underscores.
    const char* name;
    std::function<void(PlayScript&)> leave;
    bool toAnotherSong;  // the next screen is a gameplay screen with listeners of its own
};

void tap(TestHarness& harness, int keyCode) {
    // Press and release each get a frame, so that a key tapped twice in one way, like ENTER in
    // restart, counts as two presses.
    harness.keyDown(keyCode);
    harness.step();
    harness.keyUp(keyCode);
    harness.step();
}

void dieAndPress(PlayScript& script, int keyCode) {
    script.play()->health = 0;
    script.harness().step();
    ASSERT_TRUE(std::dynamic_pointer_cast<GameOverSubstate>(script.play()->subState()));
    // rfind from position 0 can match only at the very start, so a result of 0 means the text
    // begins with this prefix.
    EXPECT_EQ(DiscordClient::lastPresence.details.rfind("GAME OVER -- Tutorial (Normal)", 0), 0u);
    tap(script.harness(), keyCode);
}

class PlayLeave : public ::testing::TestWithParam<Way> {};

TEST_P(PlayLeave, TheScreensKeyListenersAndPlayingFlagGoWithIt) {
    const Way& way = GetParam();
    PlaySession::Setup setup = nearTheEnd();
    setup.storyPlaylist = {"Tutorial", "Weightless"};
    PlayScript script(setup);
    auto& harness = script.harness();
    // What ENTER does during a song depends on the random draw: with this seed it brings up the
    // menu that restart and exitToMenu walk through, while altPause reseeds with 1 and leaves on
    // that single press.
    harness.seed(987654321);
    script.startSong();
    const auto first = script.play();
    ASSERT_TRUE(FlxG::stage().hasEventListener(KeyboardEvent::KEY_DOWN));
    // Counted while the song runs, so the screen's own listeners are included. If the next
    // gameplay screen ends up with more, the old screen left some behind.
    const std::size_t listeners = FlxG::stage().listenerCount();
    EXPECT_TRUE(Assets::playing());
    way.leave(script);
    for (int i = 0; i < 600 && harness.state() == first; ++i) harness.step();  // retries wait for their fade
    for (int i = 0; i < 5; ++i) harness.step();
    ASSERT_NE(harness.state(), first) << way.name;
    if (way.toAnotherSong) {
        ASSERT_TRUE(harness.stateAs<PlayState>()) << way.name;
        EXPECT_EQ(FlxG::stage().listenerCount(), listeners) << way.name;
        // The next song's own flag: on once its count-in started.
        EXPECT_EQ(Assets::playing(), harness.stateAs<PlayState>()->startedCountdown) << way.name;
    } else {
        EXPECT_FALSE(FlxG::stage().hasEventListener(KeyboardEvent::KEY_DOWN)) << way.name;
        EXPECT_FALSE(Assets::playing()) << way.name;
    }
}

// songEnd turns the results screen off because that overlay would keep the song screen current and
// the wait for a new state would run out. In the pause menu one DOWN reaches the restart entry and
// one UP the exit.
INSTANTIATE_TEST_SUITE_P(
    Ways, PlayLeave,
    ::testing::Values(
        Way{"songEnd", [](PlayScript& s) { FlxG::save.set("scoreScreen", false), stepUntilLeft(s.harness(), s.play()); }, false},
        Way{"nextStorySong", [](PlayScript& s) { PlayState::isStoryMode = true, stepUntilLeft(s.harness(), s.play()); }, true},
        Way{"restart", [](PlayScript& s) { tap(s.harness(), FlxKey::ENTER), tap(s.harness(), FlxKey::DOWN),
                                           tap(s.harness(), FlxKey::ENTER); }, true},
        Way{"exitToMenu", [](PlayScript& s) { tap(s.harness(), FlxKey::ENTER), tap(s.harness(), FlxKey::UP),
                                              tap(s.harness(), FlxKey::ENTER); }, false},
        Way{"gameOverRetry", [](PlayScript& s) { dieAndPress(s, FlxKey::ENTER); }, true},
        Way{"gameOverExit", [](PlayScript& s) { dieAndPress(s, FlxKey::ESCAPE); }, false},
        Way{"altPause", [](PlayScript& s) { s.harness().seed(1), tap(s.harness(), FlxKey::ENTER); }, false},
        Way{"chartEditor", [](PlayScript& s) { tap(s.harness(), FlxKey::SEVEN); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
