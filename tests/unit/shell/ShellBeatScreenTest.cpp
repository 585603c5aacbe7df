// Step and beat counting of the beat-aware bases, the fractional beat, the frame-rate cap upkeep,
// the fit of the game into the window and the level switch before a screen change.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/Application.h"
#include "core/FlxG.h"
#include "play/PlayState.h"
#include "rhythm/Conductor.h"
#include "rhythm/TimingStruct.h"
#include "save/FlxSave.h"
#include "shell/LoadingState.h"
#include "shell/Main.h"
#include "shell/MusicBeatState.h"
#include "shell/MusicBeatSubstate.h"
#include "shell/Paths.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"
#include "sound/Sound.h"

namespace {
// Tests step and beat reporting, along with the window fit, the level switch and link opening.
// Recording wraps either screen base and stores the counters at each reported step, so a test sets
// Conductor::songPosition, calls frame() and reads hits. The tempo, timing segments and save data
// are static, and the BeatScreenTest fixture resets them before each test. A step then lasts 125
// ms, which is why positions are written as a step number times 125.
struct Hit {
    int step, beat;
    double lastBeat;
    bool isBeat;
};

// The this-> prefixes are needed because Base is a template parameter: inherited members are found
// only once it is known.
template <class Base>
struct Recording : Base {
    std::vector<Hit> hits;
    void stepHit() override {
        // The entry is stored before the base runs, because beatHit() marks the last entry. With
        // the order reversed, a beat would mark the previous step or touch an empty vector.
        hits.push_back({this->curStep, this->curBeat, this->lastBeat, false});
        Base::stepHit();
    }
    void beatHit() override { hits.back().isBeat = true; }
    // The elapsed time does not move the song; only the position set by the test does.
    void frame() { this->update(1.0 / 120); }
};
using RecordingState = Recording<MusicBeatState>;
using RecordingSubstate = Recording<MusicBeatSubstate>;

class BeatScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // 60000 / 120 is 500 ms per beat, and a beat has four steps.
        Conductor::changeBPM(120);  // 125 ms per step
        Conductor::bpmChangeMap.clear();
        Conductor::songPosition = 0;
        TimingStruct::clearTimings();
        FlxG::save.data = Value::object();
    }
};
}  // namespace

TEST_F(BeatScreenTest, StepZeroIsNotReportedAndEveryPassedStepIs) {
    auto screen = std::make_shared<RecordingState>();
    // 60 ms is still inside step 0.
    Conductor::songPosition = 60;
    screen->frame();
    EXPECT_TRUE(screen->hits.empty());

    Conductor::songPosition = 3 * 125 + 10;  // steps 1, 2 and 3 in one frame
    screen->frame();
    ASSERT_EQ(screen->hits.size(), 3u);
    EXPECT_EQ(screen->hits[0].step, 1);
    EXPECT_EQ(screen->hits[2].step, 3);

    Conductor::songPosition = 4 * 125;  // step 4: a beat
    screen->frame();
    ASSERT_EQ(screen->hits.size(), 4u);
    EXPECT_TRUE(screen->hits[3].isBeat);
    EXPECT_EQ(screen->hits[3].beat, 1);
    EXPECT_EQ(screen->curBeat, 1);
}

TEST_F(BeatScreenTest, MovingBackReportsTheNewStepOnce) {
    auto screen = std::make_shared<RecordingState>();
    Conductor::songPosition = 37 * 125;
    screen->frame();
    // The first frame reported the steps up to 37; dropping them leaves only what the move back
    // reports.
    screen->hits.clear();
    Conductor::songPosition = 8 * 125;
    screen->frame();
    ASSERT_EQ(screen->hits.size(), 1u);
    EXPECT_EQ(screen->hits[0].step, 8);
    EXPECT_EQ(screen->hits[0].beat, 2);
    // Step 37 lies in beat 9 (37 / 4), which is still the last beat while the current one is
    // already 2.
    EXPECT_EQ(screen->hits[0].lastBeat, 9);
    EXPECT_TRUE(screen->hits[0].isBeat);
}

TEST_F(BeatScreenTest, AJumpBeyondAnySongIsReportedAsOneStep) {
    // One frame may report many steps (a screen opened mid-song), but not an absurd number of them.
    constexpr int limit = RecordingState::maxReportedSteps;
    // A jump of exactly the limit is reported step by step, while one step more collapses into a
    // single hit for the final step.
    for (const auto& [jump, reported] : std::vector<std::pair<int, size_t>>{{limit, size_t(limit)}, {limit + 1, 1}}) {
        auto screen = std::make_shared<RecordingState>();
        Conductor::songPosition = 0;
        // This frame at position 0 makes the jump start from step 0.
        screen->frame();
        Conductor::songPosition = jump * 125.0;
        screen->frame();
        ASSERT_EQ(screen->hits.size(), reported) << "jump " << jump;
        EXPECT_EQ(screen->hits.back().step, jump) << "jump " << jump;
        // The beat is worked out from the final step, so it is right even when the steps between
        // were not reported.
        EXPECT_EQ(screen->curBeat, jump / 4) << "jump " << jump;

        Conductor::songPosition = (jump + 2) * 125.0;  // counting goes on step by step
        screen->frame();
        EXPECT_EQ(screen->hits.size(), reported + 2) << "jump " << jump;
    }
}

TEST_F(BeatScreenTest, NegativePositionChangesNoCountAndZeroesTheDecimalBeat) {
    auto screen = std::make_shared<RecordingState>();
    Conductor::songPosition = 5 * 125;
    screen->frame();
    // A planted value, so that the 0 checked below must come from the next frame.
    screen->curDecimalBeat = 7;
    Conductor::songPosition = -300;
    screen->frame();
    // Step 5 and beat 1 (5 / 4) stay from the earlier frame: a negative position does not count
    // backwards.
    EXPECT_EQ(screen->curStep, 5);
    EXPECT_EQ(screen->curBeat, 1);
    EXPECT_EQ(screen->curDecimalBeat, 0);
}

TEST_F(BeatScreenTest, TempoEntryAtThePositionCountsForScreensButNotForOverlays) {
    // The entry holds a step, a time in ms and a tempo: 16 steps of 125 ms end at 2000, where 240
    // bpm begins.
    Conductor::bpmChangeMap = {{16, 2000, 240}};
    // The matching step length, 60000 / 240 / 4, is set by hand because changeBPM() is not called
    // for the new tempo.
    Conductor::stepCrochet = 62.5;
    Conductor::songPosition = 2000;
    auto screen = std::make_shared<RecordingState>();
    auto overlay = std::make_shared<RecordingSubstate>();
    EXPECT_EQ(screen->updateCurStep(), 16);
    // The overlay takes an entry only once the position is past it, so it counts 2000 / 62.5 = 32
    // from time 0.
    EXPECT_EQ(overlay->updateCurStep(), 32);  // from the default entry at 0 with the present step length
    Conductor::songPosition = 2125;
    // Past the entry both agree: 16 + (2125 - 2000) / 62.5 = 18.
    EXPECT_EQ(screen->updateCurStep(), 18);
    EXPECT_EQ(overlay->updateCurStep(), 18);
}

TEST_F(BeatScreenTest, EmptyTempoMapCountsFromZero) {
    auto screen = std::make_shared<RecordingState>();
    Conductor::songPosition = 1000;
    EXPECT_EQ(screen->updateCurStep(), 8);
}

TEST_F(BeatScreenTest, DecimalBeatAndBeatLengthFollowTheClockOrTheSegments) {
    auto screen = std::make_shared<RecordingState>();
    Conductor::songPosition = 1500;
    screen->frame();
    // Without timing segments the beat is position over beat length: 1500 / 500.
    EXPECT_DOUBLE_EQ(screen->curDecimalBeat, 3);
    EXPECT_DOUBLE_EQ(Conductor::crochet, 500);

    TimingStruct::appendChained(0, 120, 0);
    // The first segment lasts 4 beats of 0.5 s, which puts the start of this one at 2 s.
    TimingStruct::appendChained(4, 240, 0);  // from 2 s on, 240 bpm
    Conductor::songPosition = 2500;
    screen->frame();
    EXPECT_DOUBLE_EQ(Conductor::crochet, 250);
    // Four beats from the first segment, then half a second at 240 bpm, which is 4 beats per
    // second.
    EXPECT_DOUBLE_EQ(screen->curDecimalBeat, 4 + 0.5 * 4);
}

TEST_F(BeatScreenTest, SavedCapIsKeptPerFrameOnlyUpTo290) {
    auto screen = std::make_shared<RecordingState>();
    FlxG::save.data["fpsCap"] = 144;
    // Set to a different cap first, so that a change made by the frame can be seen.
    Main::setFPSCap(60);
    screen->frame();
    EXPECT_EQ(Main::getFPSCap(), 144);

    FlxG::save.data["fpsCap"] = 300;
    Main::setFPSCap(60);
    screen->frame();
    // 300 is above 290, so the per-frame upkeep leaves the current cap alone.
    EXPECT_EQ(Main::getFPSCap(), 60);
    screen->create();  // start-up applies any saved cap
    EXPECT_EQ(Main::getFPSCap(), 300);
}

TEST(MainFit, GameIsFittedIntoTheStage) {
    struct Case {
        int stageWidth, stageHeight;
        double zoom;
        int gameWidth, gameHeight;
    };
    // The zoom is the smaller of the two stage-to-game ratios: for 1920x1200 they are 1.5 and
    // 1.67, so 1.5. A stage without width keeps the plain size at zoom 1.
    for (const Case& c : std::vector<Case>{{1280, 720, 1, 1280, 720},
                                           {1600, 900, 1.25, 1280, 720},
                                           {1920, 1200, 1.5, 1280, 800},
                                           {1000, 720, 0.78125, 1280, 922},
                                           {1600, 737, 737.0 / 720, 1564, 721},
                                           {0, 720, 1, 1280, 720}}) {
        const auto fit = Main::fitToStage(c.stageWidth, c.stageHeight, 1280, 720);
        EXPECT_DOUBLE_EQ(fit.zoom, c.zoom) << c.stageWidth << "x" << c.stageHeight;
        EXPECT_EQ(fit.gameWidth, c.gameWidth) << c.stageWidth << "x" << c.stageHeight;
        // The game size is the stage divided by the zoom, rounded up: 720 / 0.78125 = 921.6 gives
        // 922. In the 1600x737 row the quotient lands just above 720 in floating point, hence 721.
        EXPECT_EQ(fit.gameHeight, c.gameHeight) << c.stageWidth << "x" << c.stageHeight;
    }
}

TEST(LoadingStateLevel, StoryWeekBecomesTheCurrentLevelAndTheTargetIsKept) {
    PlayState::storyWeek = 3;
    auto target = std::make_shared<MusicBeatState>();
    EXPECT_EQ(LoadingState::getNextState(target), target);
    EXPECT_EQ(Paths::currentLevel, "week3");
    PlayState::storyWeek = 0;
    LoadingState::getNextState(target, true);  // no music: nothing to stop
    EXPECT_EQ(Paths::currentLevel, "week0");
}

TEST(LoadingStateLevel, MusicStopsOnlyWhenAsked) {
    for (const bool stopMusic : {false, true}) {
        FlxG::sound.music = std::make_shared<FlxSound>();
        // One second of silence, 44100 samples at 44100 per second, is enough for playing() to be
        // true.
        FlxG::sound.music->loadEmbedded(Sound::fromPcm(std::vector<std::int16_t>(44100, 0), 1, 44100), true);
        FlxG::sound.music->play();
        LoadingState::getNextState(std::make_shared<MusicBeatState>(), stopMusic);
        EXPECT_EQ(FlxG::sound.music->playing(), !stopMusic) << "stopMusic " << stopMusic;
    }
    // The music object is shared, so it is dropped here and later tests find none.
    FlxG::sound.music = nullptr;
}

TEST(MusicBeatStateLinks, AddressWithoutAWebSchemeGetsHttp) {
    std::vector<std::string> opened;
    // Records the addresses handed to the opener in place of opening them.
    Application::urlOpener = [&](const std::string& url) { opened.push_back(url); };
    const std::vector<std::pair<std::string, std::string>> cases{
        {"http://example.org", "http://example.org"},
        {"https://example.org/a", "https://example.org/a"},
        {"example.org", "http://example.org"},
        {"HTTPS://example.org", "http://HTTPS://example.org"},  // the scheme test is case-sensitive
        {"ftp://example.org", "http://ftp://example.org"},
    };
    const auto screen = std::make_shared<MusicBeatState>();
    for (const auto& [url, expected] : cases) {
        opened.clear();
        screen->fancyOpenURL(url);
        ASSERT_EQ(opened.size(), 1u) << url;
        EXPECT_EQ(opened.front(), expected) << url;
    }
    // The recorder refers to the local vector, so it must not stay installed once the test
    // returns.
    Application::urlOpener = nullptr;
}
