// Frame time into update steps: fixed steps with bounded catch-up, the variable-step mode, ticks.
#include <gtest/gtest.h>

#include "app/Application.h"
#include "core/FlxG.h"
#include "core/FlxGame.h"
#include "core/MonotonicClock.h"
#include "flash/Stage.h"
#include "input/FlxKey.h"
#include "input/FlxKeyboard.h"
#include "input/KeyboardEvent.h"
#include "support/TestHarness.h"

#include <random>

namespace {
// Checks how frame time becomes update steps, with states that record what their updates receive
// and a harness whose clock the tests move by hand. A test passes a frame length to step, the
// engine splits it into updates, and the recorded vectors are read back through stateAs. Later
// states compare FlxG::frameClock with key timestamps, and frame readings with the moments updates
// really ran. The last test hands control to the application's own loop instead of stepping. Tests
// that need another state than Counting replace initialState before building the harness.
struct Counting : FlxState {
    std::vector<double> steps;  // elapsed of each update, s
    void update(double elapsed) override { steps.push_back(elapsed); }
};

TestHarness::Options at(int updateFramerate) {
    TestHarness::Options options;
    options.initialState = [] { return std::make_shared<Counting>(); };
    options.updateFramerate = updateFramerate;
    return options;
}

// FlxG::fixedTimestep is static and outlives a harness. Restoring it here keeps the next test on
// fixed steps even when a failed assertion leaves the variable-step test early.
class CoreFrame : public ::testing::Test {
protected:
    void TearDown() override { FlxG::fixedTimestep = true; }
};
}  // namespace

TEST_F(CoreFrame, FixedStepsRunAsOftenAsTheFrameTimeAllowsWithCatchUpBoundedByMaxElapsed) {
    TestHarness h(at(120));
    auto state = h.stateAs<Counting>();
    struct Case {
        double frameS;
        size_t updates;
    };
    // The order of the cases matters because unused time carries over. At 120 updates a second
    // 1/60 s gives 2 steps; the first 1/240 s is half a step and gives 0, the second completes it
    // and gives 1. A whole second would be 120 steps but is held to 12, which is 0.1 s of
    // catch-up.
    for (const Case& c : {Case{1.0 / 60, 2}, Case{1.0 / 240, 0}, Case{1.0 / 240, 1}, Case{1.0, 12}}) {
        state->steps.clear();
        h.step(c.frameS);
        EXPECT_EQ(state->steps.size(), c.updates) << c.frameS;
        for (double s : state->steps) EXPECT_DOUBLE_EQ(s, 1.0 / 120);
    }
}

TEST_F(CoreFrame, VariableStepRunsOneUpdatePerFrameCappedAtMaxElapsed) {
    TestHarness h(at(120));
    FlxG::fixedTimestep = false;
    auto state = h.stateAs<Counting>();
    h.step(0.02);
    // The time beyond maxElapsed is dropped, not made up by a further update: two frames leave
    // exactly two entries.
    h.step(0.5);
    ASSERT_EQ(state->steps.size(), 2u);
    EXPECT_NEAR(state->steps[0], 0.02, 1e-9);
    EXPECT_DOUBLE_EQ(state->steps[1], FlxG::maxElapsed);
}

TEST_F(CoreFrame, TicksAreWholeMillisecondsSinceTheGameObjectWasMade) {
    TestHarness h(at(60));
    const int start = FlxG::game->ticks();
    h.step(0.0105);
    h.step(0.0105);
    // 10.5 + 10.5 = 21; cutting each frame to whole milliseconds before adding would give 20.
    EXPECT_EQ(FlxG::game->ticks() - start, 21);
}

namespace {
// A song clock as the gameplay screen keeps one: it advances by elapsed in each update.
struct SongClock : FlxState {
    double songPositionMs = 0;
    std::vector<double> frameClocks;  // FlxG::frameClock of each update
    std::vector<double> placedByListener, placedInUpdate;
    std::vector<double> pending;  // press timestamps not yet placed by an update
    void create() override {
        FlxG::stage().addEventListener<KeyboardEvent>(KeyboardEvent::KEY_DOWN, [this](const KeyboardEvent& e) {
            // Between updates songPositionMs and frameClock both stand at the latest update, so
            // the press's distance from frameClock is also its distance from the song position. A
            // press 3.5 ms after that update lands at songPositionMs + 3.5.
            placedByListener.push_back(songPositionMs + (e.timestamp - FlxG::frameClock));
            pending.push_back(e.timestamp);
        });
    }
    void update(double elapsed) override {
        // The position has to advance first, since frameClock already stands at this update's
        // moment. For the press 3.5 ms in, one step of 8.33 ms gives 8.33 + (3.5 - 8.33) = 3.5,
        // the listener's answer; placing it before the advance would be a step too early.
        songPositionMs += elapsed * 1000;
        frameClocks.push_back(FlxG::frameClock);
        for (double t : pending) placedInUpdate.push_back(songPositionMs + (t - FlxG::frameClock));
        // Without this the frame's second update would place the same presses again.
        pending.clear();
    }
};
}  // namespace

TEST_F(CoreFrame, FrameClockIsTheMomentEachUpdateIsMeasuredToSoPressesLandOnTheSongClock) {
    TestHarness h([] {
        auto options = at(120);
        options.initialState = [] { return std::make_shared<SongClock>(); };
        return options;
    }());
    auto song = h.stateAs<SongClock>();
    const double songStartMs = h.nowMs();  // songPositionMs is 0 here
    const double stepMs = 1000.0 / 120;

    h.step(1.0 / 60);  // two updates: the first stands one step before the frame's reading
    ASSERT_EQ(song->frameClocks.size(), 2u);
    EXPECT_NEAR(song->frameClocks[0], h.nowMs() - stepMs, 1e-9);
    EXPECT_NEAR(song->frameClocks[1], h.nowMs(), 1e-9);
    h.step(1.0 / 240);  // half a step: no update, frameClock stays
    h.step(1.0 / 240);
    ASSERT_EQ(song->frameClocks.size(), 3u);
    EXPECT_NEAR(song->frameClocks[2], h.nowMs(), 1e-9);

    // Presses at chosen moments inside the next frame, which runs two updates.
    const std::vector<double> offsetsMs{0.25, 3.5, 8.0, 16.5};
    // The timestamps lie ahead of the clock but inside the coming 16.67 ms frame. Each release
    // follows 0.1 ms after its press, so the key is up before it is pressed again.
    for (double offset : offsetsMs) h.keyDown(FlxKey::A, h.nowMs() + offset), h.keyUp(FlxKey::A, h.nowMs() + offset + 0.1);
    const double frameStartMs = h.nowMs();
    h.step(1.0 / 60);
    ASSERT_EQ(song->placedByListener.size(), offsetsMs.size());
    ASSERT_EQ(song->placedInUpdate.size(), offsetsMs.size());
    for (size_t i = 0; i < offsetsMs.size(); ++i) {
        const double truthMs = frameStartMs + offsetsMs[i] - songStartMs;
        EXPECT_NEAR(song->placedByListener[i], truthMs, 1e-9) << offsetsMs[i];
        EXPECT_NEAR(song->placedInUpdate[i], truthMs, 1e-9) << offsetsMs[i];
    }
}

TEST_F(CoreFrame, TapsBetweenTwoUpdatesStillCount) {
    TestHarness h(at(60));
    h.keyDown(FlxKey::S, h.nowMs() + 2);
    h.keyUp(FlxKey::S, h.nowMs() + 9);
    // Press and release are both queued before this step. The first step still reports the press
    // and the release shows in the next, so a short tap is not lost.
    h.step();
    EXPECT_TRUE(FlxG::keys.justPressed(FlxKey::S));
    h.step();
    EXPECT_TRUE(FlxG::keys.justReleased(FlxKey::S));
}

namespace {
// Records, for each update, the real moment it ran and the frame's reading; ends the run after
// `frames` frames.
struct Paced : FlxState {
    int frames = 0;
    std::vector<double> startsMs, readingsMs;
    std::vector<int> updatesPerFrame;
    void update(double) override {
        const double reading = FlxG::stage().frameTimeMs;
        // Updates of one frame share the same reading, so a changed value marks a new frame, and
        // the start time is taken at its first update only.
        if (readingsMs.empty() || readingsMs.back() != reading) {
            readingsMs.push_back(reading);
            startsMs.push_back(MonotonicClock::nowMs());
            updatesPerFrame.push_back(0);
        }
        ++updatesPerFrame.back();
        // Stops at reading frames + 1, because that many readings enclose exactly `frames`
        // periods: 61 readings at 60 a second span 1000 ms.
        if (static_cast<int>(readingsMs.size()) > frames) Application::current()->exit(0);
    }
};
}  // namespace

TEST_F(CoreFrame, FramesFollowTheirIdealTimesWhenTheSleepOversleeps) {
    for (int cap : {60, 120, 144, 240}) {
        auto options = at(cap);
        options.initialState = [cap] {
            auto paced = std::make_shared<Paced>();
            paced->frames = cap;  // one second
            return paced;
        };
        TestHarness h(options);
        auto paced = h.stateAs<Paced>();
        FlxG::stage().setFrameRate(cap);
        // Seeding with the cap repeats the same oversleeps on every run.
        std::mt19937 random(cap);
        std::uniform_real_distribution<double> oversleepMs(0.1, 2.0);
        MonotonicClock::setManualOversleep([&] { return oversleepMs(random); });
        h.app().exec();
        // The callback refers to random and oversleepMs, which end with this pass of the loop, so
        // it is removed before they go.
        MonotonicClock::setManualOversleep(nullptr);

        const double periodMs = 1000.0 / cap;
        ASSERT_EQ(static_cast<int>(paced->readingsMs.size()), cap + 1) << cap;
        EXPECT_NEAR(paced->readingsMs.back() - paced->readingsMs.front(), 1000.0, 1.0) << cap;
        for (size_t i = 0; i < paced->readingsMs.size(); ++i) {
            EXPECT_EQ(paced->updatesPerFrame[i], 1) << "cap " << cap << " frame " << i;
            // Each frame started late by its own oversleep only, never by the ones before.
            const double lateMs = paced->startsMs[i] - (paced->readingsMs.front() + i * periodMs);
            // The bounds are those of the oversleep range, with a little room for rounding. If
            // delays added up, lateness would pass 2 ms within a few dozen frames, since every
            // sleep adds at least 0.1 ms.
            EXPECT_GE(lateMs, 0.1 - 1e-6) << cap << " frame " << i;
            EXPECT_LE(lateMs, 2.0 + 1e-6) << cap << " frame " << i;
        }
    }
}
