// Turns sparse mixer readings of a playing sound into a smooth position on the monotonic clock.
// Readings change only at mixer updates; between them the position advances with the clock, and it
// never steps backwards: a reading behind the reported position holds it until the audio catches up.
#pragma once

#include <limits>
#include <optional>

class PlaybackClock {
public:
    // The position is exactly `positionMs` at `nowMs` (start, seek, resume).
    void restart(double positionMs, double nowMs);

    // The position at `nowMs`. `heardMs` is the device's reading (sample offset less output latency),
    // or nothing when no device plays the sound; a changed reading re-anchors the interpolation at
    // `mixedAtMs`, when the mixer produced it (nothing: unknown, taken as now). The position runs at
    // most `maxLeadMs` past the last reading.
    double read(std::optional<double> heardMs, double nowMs,
                double maxLeadMs = std::numeric_limits<double>::infinity(),
                std::optional<double> mixedAtMs = std::nullopt);

    double lastReported() const { return reported_; }  // ms
    // Where the last reading has moved to by `nowMs` on the clock alone, without bound (ms).
    double predicted(double nowMs) const { return anchorPositionMs_ + (nowMs - anchorClockMs_); }

private:
    double anchorPositionMs_ = 0.0;
    double anchorClockMs_ = 0.0;
    double restartClockMs_ = 0.0;  // readings cannot be older than the last restart
    std::optional<double> lastHeardMs_;
    double reported_ = 0.0;
};
