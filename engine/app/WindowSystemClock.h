// Maps a window system's millisecond event clock (an X server's timestamps) onto MonotonicClock, so
// an input event keeps the moment it happened even when the frame that picks it up is busy.
// The offset is the lower envelope of (seen − server time) over recent events: an event cannot be
// seen before it happened, so the smallest gap is the one closest to the true offset. A server on
// this machine stamps with the system's monotonic clock; when the envelope agrees with that offset
// (it can only lie above it), that exact offset is used, leaving only the server's ms rounding.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>

class WindowSystemClock {
public:
    // Notes an event stamped serverMs (32-bit, wrapping) that reached us at seenMs (monotonic).
    void observe(std::uint32_t serverMs, double seenMs);
    // The monotonic moment of an event stamped serverMs and seen at seenMs (observe it first):
    // never after seenMs. nullopt before any observation.
    std::optional<double> toMonotonic(std::uint32_t serverMs, double seenMs) const;
    void reset();
    // The offset a server stamping with this machine's CLOCK_MONOTONIC has (see MonotonicClock).
    void setSystemOffset(std::optional<double> offsetMs) { systemOffsetMs_ = offsetMs; }

    // The envelope lies at most this far above a local server's offset: the delay of the earliest
    // events seen, which a loaded machine can stretch. A server on another clock is that close by chance
    // only if it started within a second of this machine.
    static constexpr double systemAgreementMs = 1000;

    static constexpr double windowMs = 30000;  // how long an observation counts for the envelope

private:
    double unwrap(std::uint32_t serverMs) const;

    struct Sample {
        double seenMs;
        double offsetMs;  // seen − server
    };
    std::deque<Sample> samples_;  // offsets increasing from front to back (a monotonic min-queue)
    std::optional<std::uint32_t> lastRaw_;
    std::optional<double> systemOffsetMs_;
    double lastUnwrapped_ = 0;
};
