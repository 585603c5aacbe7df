// Lower-envelope fit of a stepped counter: window, anchor choice, drift and slip handling.
#include "sound/ClockFit.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Trace.h"

namespace {

// Long enough that some sighting of every period pattern lands close to its change; a clock whose
// rate is off by 0.01 % (far more than crystals drift) moves 0.8 ms against the line over it.
constexpr double kWindowMs = 8000.0;
// Drift is measured between the two halves of a window at least this long, every kDriftEveryMs.
constexpr double kDriftSpanMs = kWindowMs / 2;
constexpr double kDriftEveryMs = 500.0;
constexpr double kDriftGain = 0.25;
// Below this the measurement is mostly the noise of when sightings happen to fall; real devices
// drift less, so only a clearly wrong nominal rate gets corrected.
constexpr double kDriftDeadband = 3e-4;
constexpr double kMaxDrift = 5e-3;
// Sightings later than the line by this much for this long mean the audio really fell behind.
constexpr double kSlipMs = 25.0;
constexpr double kSlipRunMs = 250.0;

}  // namespace

void ClockFit::restart(double xMs, double nowMs, double rate) {
    sightings_.clear();
    anchor_ = {nowMs, xMs};
    sightings_.push_back(anchor_);
    lastX_ = xMs;
    nominalRate_ = rate;
    driftEstimate_ = 0.0;
    drift_ = 0.0;
    driftCheckedAtMs_ = nowMs;
    lateSinceMs_ = -1.0;
}

double ClockFit::rate() const { return nominalRate_ * (1.0 + drift_); }

double ClockFit::at(double nowMs) const { return anchor_.x + rate() * (nowMs - anchor_.atMs); }

void ClockFit::observe(double xMs, double nowMs) {
    if (!(xMs > lastX_)) return;
    lastX_ = xMs;
    const Sighting seen{nowMs, xMs};
    if (slipped(seen)) {
        trace("audio: the mix fell " + std::to_string(int(at(seen.atMs) - seen.x)) + " ms behind; the clock follows it");
        forgetBefore(lateSinceMs_);
        lateSinceMs_ = -1.0;
    }
    sightings_.push_back(seen);
    forgetBefore(nowMs - kWindowMs);
    followDrift(nowMs);
    chooseAnchor();
}

bool ClockFit::slipped(const Sighting& seen) {
    if (at(seen.atMs) - seen.x <= kSlipMs) {
        lateSinceMs_ = -1.0;
        return false;
    }
    if (lateSinceMs_ < 0) lateSinceMs_ = seen.atMs;
    return seen.atMs - lateSinceMs_ >= kSlipRunMs;
}

void ClockFit::forgetBefore(double atMs) {
    while (sightings_.size() > 1 && sightings_.front().atMs < atMs) sightings_.pop_front();
}

void ClockFit::chooseAnchor() {
    const double r = rate();
    anchor_ = *std::max_element(sightings_.begin(), sightings_.end(), [r](const Sighting& a, const Sighting& b) {
        return a.x - r * a.atMs < b.x - r * b.atMs;
    });
}

// The rate through the best sighting of each half of the window measures the drift; it is smoothed
// and applied only beyond the deadband.
void ClockFit::followDrift(double nowMs) {
    const double spanMs = sightings_.back().atMs - sightings_.front().atMs;
    if (spanMs < kDriftSpanMs || nowMs - driftCheckedAtMs_ < kDriftEveryMs) return;
    driftCheckedAtMs_ = nowMs;
    const double middleMs = sightings_.front().atMs + spanMs / 2;
    const double r = rate();
    const auto better = [r](const Sighting& a, const Sighting& b) { return a.x - r * a.atMs < b.x - r * b.atMs; };
    const auto split = std::find_if(sightings_.begin(), sightings_.end(), [&](const Sighting& s) { return s.atMs > middleMs; });
    const Sighting older = *std::max_element(sightings_.begin(), split, better);
    const Sighting newer = *std::max_element(split, sightings_.end(), better);
    const double measured = (newer.x - older.x) / (newer.atMs - older.atMs) / nominalRate_ - 1.0;
    driftEstimate_ += kDriftGain * (measured - driftEstimate_);
    drift_ = std::abs(driftEstimate_) > kDriftDeadband ? std::clamp(driftEstimate_, -kMaxDrift, kMaxDrift) : 0.0;
}
