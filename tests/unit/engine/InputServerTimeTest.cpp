// Window-system event times onto the monotonic clock: the lower envelope of seen − server time.
#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <cmath>
#include <random>

#include "app/WindowSystemClock.h"

namespace {
// A server whose ms clock reads (monotonic − epochMs), truncated, as an X server's does.
std::uint32_t serverAt(double monotonicMs, double epochMs) {
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(monotonicMs - epochMs));
}
}  // namespace

TEST(InputServerTime, EventsKeepTheirOwnMomentWhenSeenLate) {
    WindowSystemClock clock;
    EXPECT_FALSE(clock.toMonotonic(0, 0).has_value());
    const double epochMs = -123456.789;  // the server started before us, on another epoch
    std::mt19937 random(3);
    std::uniform_real_distribution<double> pumpDelayMs(0.0, 1.0);  // pumped in 1 ms slices
    // Events while the loop waits: seen within a slice of arriving.
    for (double t = 1000; t < 1400; t += 7.3) clock.observe(serverAt(t, epochMs), t + pumpDelayMs(random));
    // Events during a busy frame: seen 10 ms late, stamped as they happened.
    for (double t : {1500.0, 1503.2, 1507.9}) {
        const double seen = 1511.0;
        clock.observe(serverAt(t, epochMs), seen);
        const auto stamped = clock.toMonotonic(serverAt(t, epochMs), seen);
        ASSERT_TRUE(stamped.has_value());
        EXPECT_NEAR(*stamped, t, 0.75) << t;
    }
}

TEST(InputServerTime, AStampIsNeverAfterTheEventWasSeenAndSurvivesTheServerClockWrap) {
    WindowSystemClock clock;
    // Server time just below 2^32 ms, wrapping between the two events.
    const std::uint32_t beforeWrap = 0xFFFFFFF0u;
    clock.observe(beforeWrap, 500.0);
    clock.observe(beforeWrap + 0x20u, 532.0);  // 32 ms later on the server, past the wrap
    EXPECT_NEAR(*clock.toMonotonic(beforeWrap + 0x20u, 532.0), 532.0, 1e-9);  // clamped to when it was seen
    EXPECT_NEAR(*clock.toMonotonic(beforeWrap + 0x18u, 540.0), 524.5, 1e-9);
}

TEST(InputServerTime, AnOldBestSampleGivesWayAfterTheWindow) {
    WindowSystemClock clock;
    clock.observe(100, 100.0);                                 // offset 0 (the best ever seen)
    clock.observe(200, 203.0);                                 // offset 3
    clock.observe(40000, 40000.0 + 2.0);                       // beyond the window: offset 2 rules
    EXPECT_NEAR(*clock.toMonotonic(40010, 40020.0), 40012.5, 1e-9);
}

TEST(InputServerTime, ALocalServerOnTheSystemClockIsMappedExactlyOnceTheEnvelopeAgrees) {
    const double epochMs = -5000.25;  // where the system's monotonic zero lies on our clock
    struct Case {
        double systemOffsetMs;  // what the system clock says the offset is
        double wantErrorMs;     // worst |stamp - truth| expected
    };
    // Agreeing: only the ms rounding is left. Disagreeing (a remote server): the envelope alone.
    for (const Case& c : {Case{epochMs, 0.5}, Case{epochMs - 5000, 1.5}}) {
        WindowSystemClock clock;
        clock.setSystemOffset(c.systemOffsetMs);
        std::mt19937 random(5);
        std::uniform_real_distribution<double> lateMs(0.3, 1.0);  // always seen a while after
        double worst = 0;
        for (double t = 2000; t < 2300; t += 3.7) {
            const double seen = t + lateMs(random);
            clock.observe(serverAt(t, epochMs), seen);
            worst = std::max(worst, std::abs(*clock.toMonotonic(serverAt(t, epochMs), seen + 10) - t));
        }
        EXPECT_LE(worst, c.wantErrorMs + 1e-9) << c.systemOffsetMs;
    }
}
