// The song clock against mixers that advance in periods: how readings are dated, eased and kept
// monotonic, on a deterministic position source instead of a device.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "sound/ClockFit.h"
#include "sound/PlaybackClock.h"

#include <cstdint>

namespace {

constexpr double kPeriodMs = 1024 * 1000.0 / 44100;  // one mixer period of 1,024 frames at 44.1 kHz

// A mixer that, every `periodMs` of real time, makes `periodMs * speed` ms of the sound heard: its
// reading is the position of the last period mixed. The truth is the line through the periods' ends.
struct PeriodicMixer {
    double periodMs = kPeriodMs;
    double speed = 1.0;         // sound ms per mixed ms: the pitch, times any drift of the device
    double slipAtMs = 1e300;    // from here on the audio is `slipMs` behind (an output that stalled)
    double slipMs = 0.0;

    double audioMs(double nowMs) const { return nowMs < slipAtMs ? nowMs : std::max(slipAtMs, nowMs - slipMs); }
    double reading(double nowMs) const { return std::floor(audioMs(nowMs) / periodMs) * periodMs * speed; }
    double truth(double nowMs) const { return audioMs(nowMs) * speed; }
};

enum class Dating { Sightings, DeviceClock };

// Plays a sound told to run at `pitch` and reads its clock every `readEveryMs` from `phaseMs` until
// `untilMs`, dating readings as asked. The device clock counts the frames mixed at the device's
// nominal rate (the position at pitch 1) and is read with each position, as OpenAL reads them.
// Calls `check(nowMs, timeMs)` after every read.
void play(const PeriodicMixer& mixer, double pitch, Dating dating, double readEveryMs, double phaseMs,
          double untilMs, const std::function<void(double, double)>& check) {
    PlaybackClock clock;
    ClockFit device;
    device.restart(0.0, 0.0);
    clock.restart(0.0, 0.0, pitch, device.at(0.0));
    for (double nowMs = phaseMs; nowMs <= untilMs; nowMs += readEveryMs) {
        const double position = mixer.reading(nowMs);
        double timeMs = 0.0;
        if (dating == Dating::Sightings) {
            timeMs = clock.readSighting(position, nowMs);
        } else {
            const double deviceClockMs = position / pitch;
            device.observe(deviceClockMs, nowMs);
            timeMs = clock.readDeviceClock(position, deviceClockMs, device, nowMs);
        }
        check(nowMs, timeMs);
    }
}

const char* name(Dating d) { return d == Dating::Sightings ? "sightings" : "device clock"; }

}  // namespace

TEST(SoundPlaybackClock, EasesTowardsTheDeviceWithoutSteppingBack) {
    struct Step {
        const char* what;
        double mixedMs, mixedAtMs, nowMs, expectedMs;
        double latencyMs = 0;
    };
    struct Scenario {
        const char* name;
        double startMs, rate;
        std::vector<Step> steps;
    };
    const Scenario scenarios[] = {
        {"an exact reading is followed exactly", 0, 1,
         {{"mix", 10, 10, 10, 10}, {"between mixes", 10, 10, 14, 14}, {"next mix", 20, 20, 20, 20}}},
        {"the rate carries the position between mixes", 0, 1.5, {{"mix", 15, 10, 10, 15}, {"later", 15, 10, 16, 24}}},
        {"the first position heard after the start is taken as it is", 0, 1, {{"first", 8, 0, 5, 13}}},
        {"until the sound is heard the start position holds", 0, 1,
         {{"on its way", 0, 0, 5, 0, 20}, {"still", 0, 0, 15, 0, 20}, {"heard", 0, 0, 30, 10, 20}}},
        {"a device 10 ms ahead is eased in: half of it after one half-life", 0, 1,
         {{"in step", 10, 10, 10, 10}, {"ahead", 20, 10, 60, 65}}},
        {"a gap beyond 33 ms is taken at once", 0, 1, {{"in step", 10, 10, 10, 10}, {"far ahead", 100, 20, 20, 100}}},
        {"a device behind holds the position until it catches up", 0, 1,
         {{"in step", 100, 100, 100, 100}, {"fell back", 10, 100, 100, 100}, {"still behind", 10, 100, 150, 100},
          {"caught up", 10, 100, 200, 110}}},
        {"a reading mixed before the start counts from the start", 500, 1, {{"old mix", 500, -50, 4, 504}}},
    };
    for (const auto& s : scenarios) {
        SCOPED_TRACE(s.name);
        PlaybackClock clock;
        clock.restart(s.startMs, 0, s.rate);
        for (const auto& step : s.steps) {
            EXPECT_NEAR(clock.readMixed(step.mixedMs, step.mixedAtMs, step.nowMs, step.latencyMs), step.expectedMs, 1e-9)
                << step.what;
        }
    }
}

TEST(SoundPlaybackClock, WithoutReadingsTheClockRunsAloneAndARestartMayGoBack) {
    PlaybackClock clock;
    clock.restart(100, 0, 2.0);
    EXPECT_DOUBLE_EQ(clock.coast(10), 120);
    EXPECT_DOUBLE_EQ(clock.readMixed(5000, 2500, 2500), 5000);
    clock.restart(1200, 2500);  // a seek back
    EXPECT_DOUBLE_EQ(clock.lastReported(), 1200);
    EXPECT_DOUBLE_EQ(clock.coast(2510), 1210);
}

// A mixer stepping 1,024 frames per period, read at 60, 144 and 240 Hz from different phases: after
// half a second the clock is within 1 ms of the heard position, and it never steps back.
TEST(SoundPlaybackClock, WithinAMillisecondOfAPeriodicMixer) {
    for (const Dating dating : {Dating::Sightings, Dating::DeviceClock}) {
        for (const double readEveryMs : {1000.0 / 60, 1000.0 / 144, 1000.0 / 240}) {
            for (const double phaseMs : {0.0, 3.1, 7.7, 12.9}) {
                SCOPED_TRACE(std::string(name(dating)) + ", every " + std::to_string(readEveryMs) +
                             " ms from " + std::to_string(phaseMs));
                PeriodicMixer mixer;
                double previous = 0.0, worst = 0.0;
                play(mixer, 1.0, dating, readEveryMs, phaseMs, 10000, [&](double nowMs, double timeMs) {
                    ASSERT_GE(timeMs, previous) << "at " << nowMs;
                    previous = timeMs;
                    if (nowMs >= 500) worst = std::max(worst, std::abs(timeMs - mixer.truth(nowMs)));
                });
                EXPECT_LE(worst, 1.0);
            }
        }
    }
}

// A device whose rate is off by as much as audio clocks drift (200 ppm either way), or a sound played
// at another pitch: the clock follows the rate, within 1 ms once the fit has learnt it.
TEST(SoundPlaybackClock, FollowsPitchAndLearnsADriftingDevice) {
    struct Case {
        const char* name;
        double periodMs, speed, pitch, settledAfterMs;
    };
    const Case cases[] = {
        {"pitch 1.5", kPeriodMs, 1.5, 1.5, 500},
        {"200 ppm fast", kPeriodMs / 1.0002, 1.0002, 1.0, 10000},
        {"200 ppm slow", kPeriodMs / 0.9998, 0.9998, 1.0, 10000},
    };
    for (const auto& c : cases) {
        for (const Dating dating : {Dating::Sightings, Dating::DeviceClock}) {
            for (const double readEveryMs : {1000.0 / 60, 1000.0 / 240}) {
                SCOPED_TRACE(std::string(c.name) + ", " + name(dating) + ", every " + std::to_string(readEveryMs));
                const PeriodicMixer mixer{c.periodMs, c.speed};
                double previous = 0.0, worst = 0.0;
                play(mixer, c.pitch, dating, readEveryMs, 0.0, 20000, [&](double nowMs, double timeMs) {
                    ASSERT_GE(timeMs, previous) << "at " << nowMs;
                    previous = timeMs;
                    if (nowMs >= c.settledAfterMs) worst = std::max(worst, std::abs(timeMs - mixer.truth(nowMs)));
                });
                EXPECT_LE(worst, 1.0);
            }
        }
    }
}

// An output that stalls for 100 ms: the clock holds instead of stepping back, then follows the audio
// where it really is.
TEST(SoundPlaybackClock, FollowsAudioThatFellBehind) {
    PeriodicMixer mixer;
    mixer.slipAtMs = 3000;
    mixer.slipMs = 100;
    double previous = 0.0, worst = 0.0;
    play(mixer, 1.0, Dating::Sightings, 1000.0 / 60, 0.0, 8000, [&](double nowMs, double timeMs) {
        ASSERT_GE(timeMs, previous) << "at " << nowMs;
        previous = timeMs;
        if (nowMs >= 4500) worst = std::max(worst, std::abs(timeMs - mixer.truth(nowMs)));
    });
    EXPECT_LE(worst, 1.0);
}

namespace {

// Deterministic draws in [0, 1).
struct Draws {
    std::uint32_t state = 2463534242u;
    double next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return double(state) / 4294967296.0;
    }
};

}  // namespace

// A device clock that steps one period at a time, looked at about every 0.9 ms as the frame wait does,
// while a loaded machine delays what is seen: the mixer finishing a period late, or our looks coming
// late. Late sightings only look like drift; the fit never takes more than a clock can drift, learns
// the real drift, and stays within 1 ms of the device once some readings come on time, also through a
// spell of seconds in which every period shows late (a mixer thread held up on a loaded machine).
TEST(SoundClockFit, LateReadingsAreNoEvidenceOfDrift) {
    struct Case {
        const char* name;
        double mixerLateMs;  // half of the periods show up to this late
        double lateFloorMs;  // every period due within the spell shows at least this late
        double spellFromMs, spellUntilMs;
        double checkFromMs;  // a spell from the start leaves no fit a way to tell: checked after it
        double lookLateMs;   // one look in twenty comes up to this late
        double drift;        // the device's true rate against ours, less 1
        double wrongRate;    // a nominal rate the fit is told, off the truth: followed only to the bound
    };
    const Case cases[] = {
        {"on time", 0, 0, 0, 0, 1000, 0, 0, 1},
        {"the mixer late by up to 8 ms", 8, 0, 0, 0, 1000, 0, 0, 1},
        {"the mixer at least 4 ms late for 6 s, then on time", 8, 4, 0, 6000, 8000, 0, 0, 1},
        {"on time, then at least 1.5 ms late for 3 s", 3.5, 1.5, 6000, 9000, 1000, 0, 0, 1},
        {"looks late by up to 15 ms", 0, 0, 0, 0, 1000, 15, 0, 1},
        {"both, on a device 150 ppm slow", 8, 0, 0, 0, 1000, 15, -1.5e-4, 1},
        {"a rate 0.087 % off is taken only up to the bound", 0, 0, 0, 0, 1000, 0, 0, 1 / 1.00087},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Draws draws;
        ClockFit fit;
        fit.restart(0.0, 0.0, c.wrongRate);
        double shownMs = 0, shownAtMs = 0, nextValueMs = kPeriodMs, nextAtMs = kPeriodMs / (1 + c.drift);
        double worstDrift = 0, worstError = 0;
        for (double nowMs = 0.9; nowMs < 40000; nowMs += 0.9 + (draws.next() < 0.05 ? c.lookLateMs * draws.next() : 0)) {
            for (;;) {  // the periods finished by now, each shown no earlier than the one before it
                const double floorMs = nextAtMs >= c.spellFromMs && nextAtMs < c.spellUntilMs ? c.lateFloorMs : 0;
                const double late = floorMs + (draws.next() < 0.5 ? c.mixerLateMs * draws.next() : 0);
                const double showsAtMs = std::max(shownAtMs, nextAtMs + late);
                if (showsAtMs > nowMs) break;
                shownMs = nextValueMs;
                shownAtMs = showsAtMs;
                nextValueMs += kPeriodMs;
                nextAtMs += kPeriodMs / (1 + c.drift);
            }
            fit.observe(shownMs, nowMs);
            worstDrift = std::max(worstDrift, std::abs(fit.drift()));
            if (nowMs >= c.checkFromMs && c.wrongRate == 1)
                worstError = std::max(worstError, std::abs(fit.at(nowMs) - nowMs * (1 + c.drift)));
        }
        EXPECT_LE(worstDrift, ClockFit::kMaxDrift + 1e-12);
        EXPECT_LE(worstError, 1.0);
        if (c.wrongRate == 1) {
            EXPECT_NEAR(fit.drift(), c.drift, 1e-4);
        } else {
            EXPECT_NEAR(fit.drift(), ClockFit::kMaxDrift, 1e-5);
        }
    }
}

// A start (play, resume, seek) between two of the mixer's periods: the device takes the sound from its
// next period, which began at the last mix, so the position runs from that mix's clock and is within
// 1 ms of what is heard from the first frame on. Readings that still show where the sound was before
// a seek move nothing; a device that takes the start a period later than it could is followed once
// it shows the sound mixed. Read at 144 Hz; the device clock is looked at every 0.5 ms.
TEST(SoundPlaybackClock, AStartRunsFromTheDevicesPosition) {
    struct Case {
        const char* name;
        double phaseMs;      // of the start within a period
        double beforeMs;     // where the sound was before the start; < 0: not playing
        int periodsLate;     // periods the device lets pass before it takes the start
        double exactAfterMs; // from when the position must be within 1 ms
    };
    const double startMs = 5000;
    const Case cases[] = {
        {"just after a mix", 0.3, -1, 0, 0},
        {"half-way", 11.0, -1, 0, 0},
        {"just before a mix", 22.9, -1, 0, 0},
        {"a seek forward: the old position shows until the next mix", 7.0, 2000, 0, 0},
        {"a seek back: the old position shows until the next mix", 7.0, 9000, 0, 0},
        {"a start the device takes a period late", 7.0, -1, 1, 100},
        {"a seek the device takes a period late", 7.0, 9000, 1, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const double startAtMs = 1000 * kPeriodMs + c.phaseMs;
        const double lastMixMs = 1000 * kPeriodMs;
        const double takenAtMixMs = lastMixMs + c.periodsLate * kPeriodMs;  // the sound is mixed from here
        // The device at nowMs: its clock (the last mix) and the source's reading then.
        const auto mixAt = [](double nowMs) { return std::floor(nowMs / kPeriodMs) * kPeriodMs; };
        const auto readingAt = [&](double nowMs) {
            const double mixMs = mixAt(nowMs);
            if (mixMs > takenAtMixMs) return std::pair{startMs + (mixMs - takenAtMixMs), mixMs};
            // Until the device takes the start: the asked position when nothing played, else the old
            // one as it was mixed on.
            return std::pair{c.beforeMs < 0 ? startMs : c.beforeMs + (mixMs - lastMixMs), mixMs};
        };
        ClockFit device;
        device.restart(0.0, 0.0);
        for (double t = 0.5; t < startAtMs; t += 0.5) device.observe(mixAt(t), t);
        PlaybackClock clock;
        clock.restart(startMs, startAtMs, 1.0, readingAt(startAtMs).second);
        double previous = startMs, worst = 0, nextFrameMs = startAtMs, t = startAtMs;
        while (t < startAtMs + 1000) {
            t += 0.5;
            device.observe(mixAt(t), t);
            if (t < nextFrameMs) continue;
            nextFrameMs += 1000.0 / 144;
            const auto [position, clockMs] = readingAt(t);
            const double timeMs = clock.readDeviceClock(position, clockMs, device, t);
            ASSERT_GE(timeMs, previous) << "at " << t;
            previous = timeMs;
            if (t - startAtMs >= c.exactAfterMs) worst = std::max(worst, std::abs(timeMs - (startMs + t - takenAtMixMs)));
        }
        EXPECT_LE(worst, 1.0);
    }
}
