// Maps a counter that a mixer advances in steps (a source's position or the device clock, ms) onto
// the monotonic clock. A reading can only have changed before it was first seen, so the counter's
// true line lies on or above every first sighting: the fit keeps the sightings of the last seconds and
// runs the line, at the counter's nominal rate, through the one that holds it back most (the lower
// envelope of when each value appeared). A drift of the rate that the window shows clearly is followed
// slowly; sightings that stay far behind the line for a while (the audio slipped) restart the fit.
#pragma once

#include <deque>

class ClockFit {
public:
    // Starts afresh: the counter is exactly xMs at nowMs and nominally advances `rate` ms per ms.
    void restart(double xMs, double nowMs, double rate = 1.0);
    // A reading taken at nowMs. A value above the last one counts as first seen now; others are ignored.
    void observe(double xMs, double nowMs);

    double at(double nowMs) const;  // the counter's value at nowMs (ms)
    double rate() const;            // counter ms per monotonic ms, drift included
    double drift() const { return drift_; }  // fraction of the nominal rate, 0 until clearly shown

private:
    struct Sighting {
        double atMs, x;
    };
    void forgetBefore(double atMs);
    void chooseAnchor();
    void followDrift(double nowMs);
    bool slipped(const Sighting& seen);

    std::deque<Sighting> sightings_;  // first sightings within the window, oldest first
    Sighting anchor_{0.0, 0.0};       // the sighting the line runs through
    double lastX_ = 0.0;
    double nominalRate_ = 1.0;
    double driftEstimate_ = 0.0;  // smoothed measurement, fraction of the nominal rate
    double drift_ = 0.0;          // the part applied
    double driftCheckedAtMs_ = 0.0;
    double lateSinceMs_ = -1.0;   // first of a run of sightings all far behind the line; -1: none
};
