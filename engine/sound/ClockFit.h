// Maps a counter that a mixer advances in steps (a source's position or the device clock, ms) onto
// the monotonic clock. A reading can only have changed before it was first seen, so the counter's
// true line lies on or above every first sighting: the fit keeps the sightings of the last seconds and
// runs the line, at the counter's nominal rate, through the one that holds it back most (the lower
// envelope of when each value appeared), an older one counted later by the most its rate can be off
// over its age. A sighting is as good as it was soon: one made soon after the previous look (prompt)
// changed within that short span and is dated at its middle; one made long after may have changed
// anywhere in between, so only prompt sightings measure drift, when there are any. The drift followed
// is bounded by what an audio clock can drift (a few hundred ppm): a larger apparent one is readings
// arriving late, not the clock. Sightings that stay far behind the line for a while (the audio
// slipped) restart the fit.
#pragma once

#include <deque>

class ClockFit {
public:
    // Starts afresh: the counter is exactly xMs at nowMs and nominally advances `rate` ms per ms.
    void restart(double xMs, double nowMs, double rate = 1.0);
    // A look at the counter at nowMs. A value above the last one counts as first seen now; others
    // only date the look, which tells how soon the next change is seen.
    void observe(double xMs, double nowMs);

    double at(double nowMs) const;  // the counter's value at nowMs (ms)
    double rate() const;            // counter ms per monotonic ms, drift included
    double drift() const { return drift_; }  // fraction of the nominal rate, 0 until clearly shown

    static constexpr double kMaxDrift = 3e-4;  // the most an audio clock drifts against ours

private:
    struct Sighting {
        double atMs, x;
        bool prompt;  // seen soon after the previous look: the change happened just before (dated between)
    };
    void forgetBefore(double atMs);
    void chooseAnchor(double nowMs);
    void followDrift(double nowMs);
    bool slipped(const Sighting& seen);

    std::deque<Sighting> sightings_;  // first sightings within the window, oldest first
    Sighting anchor_{0.0, 0.0, true};  // the sighting the line runs through
    double lastX_ = 0.0;
    double lastLookMs_ = 0.0;
    double nominalRate_ = 1.0;
    double driftEstimate_ = 0.0;  // smoothed measurement, fraction of the nominal rate
    double drift_ = 0.0;          // the part applied
    double driftCheckedAtMs_ = 0.0;
    double lateSinceMs_ = -1.0;   // first of a run of sightings all far behind the line; -1: none
};
