// Interpolation of the heard position between mixer readings.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "sound/PlaybackClock.h"

namespace {
// Feeds PlaybackClock scripted mixer readings and clock times, and checks the position it returns.
// Each Scenario restarts a new clock at its start position with time 0; its steps share that
// clock, so their order matters.
struct Step {
    std::optional<double> heardMs;
    double nowMs;
    double expectedMs;
    std::optional<double> mixedAtMs = std::nullopt;
};
struct Scenario {
    const char* name;
    double startMs;
    double maxLeadMs;
    std::vector<Step> steps;
};
}  // namespace

TEST(SoundPlaybackClock, FollowsReadingsAndTheClockWithoutSteppingBack) {
    const double unbounded = std::numeric_limits<double>::infinity();
    // In the case where a reading falls behind, the clock alone reaches 30, then a reading of 20
    // arrives at time 30. At 38 the estimate is 20 + 8 = 28, so 30 is held; at 45 it is 35 and the
    // position moves again.
    const Scenario scenarios[] = {
        {"no device: the clock alone", 100, unbounded,
         {{std::nullopt, 0, 100}, {std::nullopt, 16.5, 116.5}, {std::nullopt, 1000, 1100}}},
        {"a changed reading re-anchors", 0, unbounded,
         {{0, 0, 0}, {0, 7, 7}, {10, 10, 10}, {10, 14, 14}, {20, 20, 20}}},
        {"a reading behind holds the position", 0, unbounded,
         {{std::nullopt, 30, 30}, {20, 30, 30}, {20, 38, 30}, {20, 45, 35}}},
        {"a reading ahead jumps forward", 0, unbounded,
         {{0, 10, 0}, {40, 20, 40}, {40, 25, 45}}},
        {"a stalled mixer stops the lead", 0, 250,
         {{0, 0, 0}, {0, 200, 200}, {0, 900, 250}, {300, 950, 300}}},
        {"a reading counts from when it was mixed", 0, unbounded,
         {{10, 14, 14, 10.0}, {10, 16, 16, 10.0}, {20, 20, 20, 20.0}}},
        {"a reading mixed before the restart counts from the restart", 500, unbounded,
         {{500, 4, 504, -50.0}}},
    };
    for (const auto& s : scenarios) {
        SCOPED_TRACE(s.name);
        PlaybackClock clock;
        clock.restart(s.startMs, 0);
        for (const auto& step : s.steps) {
            EXPECT_DOUBLE_EQ(clock.read(step.heardMs, step.nowMs, s.maxLeadMs, step.mixedAtMs), step.expectedMs) << "at " << step.nowMs;
        }
    }
}

TEST(SoundPlaybackClock, RestartMayGoBackwards) {
    PlaybackClock clock;
    clock.restart(0, 0);
    EXPECT_DOUBLE_EQ(clock.read(5000, 5000), 5000);
    clock.restart(1200, 5000);  // a seek back
    // The new position must show at once, before any read() follows the restart.
    EXPECT_DOUBLE_EQ(clock.lastReported(), 1200);
    EXPECT_DOUBLE_EQ(clock.read(std::nullopt, 5010), 1210);
}
