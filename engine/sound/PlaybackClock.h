// The position of one playing sound as the game reads it, from the device's readings of where its mix
// is. A reading is dated by when it was mixed (the loopback render), by the device clock mapped onto
// the monotonic clock, or else by when each new value was first seen (the sound's own ClockFit). The
// position advances with the monotonic clock at the sound's rate in between, eases towards the device
// instead of jumping (half-life 50 ms; a gap above 33 ms is taken at once) and never steps backwards
// while playing: a device that is behind holds the position until it catches up.
// A start (a seek, a resume) runs from the device's own position, not from the moment it was asked:
// the mixer takes the sound from the period it mixes next, so until the device shows the sound mixed,
// the position counts from the device reading made at the start, and the first reading that shows it
// mixed is taken as it is. Readings that still show where the sound was before the start move nothing.
#pragma once

#include "sound/ClockFit.h"

class PlaybackClock {
public:
    // The position is `positionMs` as of the device reading made at the start, `deviceClockMs` (the
    // device clock that reading was mixed at; without a device clock, as of `nowMs`), and runs at `rate`.
    void restart(double positionMs, double nowMs, double rate = 1.0, double deviceClockMs = 0.0);

    // Each returns the position at `nowMs` (ms) from a reading whose mix had reached `mixedMs`, heard
    // `latencyMs` later on the output:
    // - mixed at `mixedAtMs` on the monotonic clock (loopback);
    double readMixed(double mixedMs, double mixedAtMs, double nowMs, double latencyMs = 0.0);
    // - read together with `deviceClockMs`, which `device` maps onto the monotonic clock;
    double readDeviceClock(double mixedMs, double deviceClockMs, const ClockFit& device, double nowMs,
                           double latencyMs = 0.0);
    // - first seen at `nowMs` when it differs from the last one.
    double readSighting(double mixedMs, double nowMs, double latencyMs = 0.0);
    // - no reading at all: the monotonic clock alone.
    double coast(double nowMs);

    double lastReported() const { return reportedMs_; }  // ms
    // Where the last reading put the heard position, advanced to `nowMs`: unlike the reported position it
    // neither eases nor holds, so after a start it stands below the start position while the start is
    // still on its way to the output (ms).
    double line(double nowMs) const { return lineMs_ + rate_ * (nowMs - lineAtMs_); }
    // The last position advanced to `nowMs` at the current rate, without any reading (ms).
    double predicted(double nowMs) const;

private:
    double follow(double heardMs, double nowMs, double rate);
    void setLine(double heardMs, double nowMs);
    double fromStart(double heardMs, double nowMs, double rate, bool heard);
    // Whether a reading mixed `sinceStartMs` of device time after the start shows the sound where the
    // start put it (moved no further than the device did), not where it was before.
    bool showsTheStart(double mixedMs, double sinceStartMs) const;

    double reportedMs_ = 0.0;
    double reportedAtMs_ = 0.0;
    double lineMs_ = 0.0;  // the heard position the last reading gave, at lineAtMs_
    double lineAtMs_ = 0.0;
    double rate_ = 1.0;      // position ms per monotonic ms
    double nominalRate_ = 1.0;
    double startMs_ = 0.0;   // the position the last start asked for
    double startedAtMs_ = 0.0;
    double startedDeviceClockMs_ = 0.0;  // the device clock the start's position stands at
    bool heard_ = false;  // the device has shown the sound past its start position
    bool mixedSinceStart_ = false;  // a reading has shown the sound mixed from where the start put it
    ClockFit sightings_;
};
