// Lower-envelope fit of a stepped counter: window, anchor choice, drift and slip handling.
#include "sound/ClockFit.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Trace.h"

namespace {

// Drift is measured over this window: long enough that some sighting of every period pattern lands
// close to its change, and that a late best sighting tilts the measured rate little.
constexpr double kWindowMs = 8000.0;
// Drift is measured between the oldest and the newest quarter of a window at least this long, so the
// two best sightings stand seconds apart, every kDriftEveryMs.
constexpr double kDriftSpanMs = kWindowMs / 2;
constexpr double kDriftEveryMs = 500.0;
// A real drift stays for minutes; a spell of late mixes at the window's newest end reads as one for a
// few seconds. Smoothed over about 10 s, such a spell stays below the deadband.
constexpr double kDriftGain = 0.05;
// Below this the measurement is mostly the noise of when sightings happen to fall.
constexpr double kDriftDeadband = 1e-4;
// The line runs through the sighting that holds it back most, each counted later by the most its rate
// can be off (the bound) over its age, so an older one is taken only where it is clearly closer to the
// counter than any recent one, as after a spell of seconds in which every period showed a few ms late,
// and then puts the line no later than a recent one would.
constexpr double kAnchorAgeCost = ClockFit::kMaxDrift;
// A change seen within this long of the previous look happened at most that long before it was seen.
constexpr double kPromptMs = 2.0;
// Sightings later than the line by this much for this long mean the audio really fell behind. On a
// loaded machine a mixer held up for a quarter of a second catches up afterwards: only a longer run
// is a slip.
constexpr double kSlipMs = 25.0;
constexpr double kSlipRunMs = 1000.0;

}  // namespace

void ClockFit::restart(double xMs, double nowMs, double rate) {
    sightings_.clear();
    anchor_ = {nowMs, xMs, true};
    sightings_.push_back(anchor_);
    lastX_ = xMs;
    lastLookMs_ = nowMs;
    nominalRate_ = rate;
    driftEstimate_ = 0.0;
    drift_ = 0.0;
    driftCheckedAtMs_ = nowMs;
    lateSinceMs_ = -1.0;
}

double ClockFit::rate() const { return nominalRate_ * (1.0 + drift_); }

double ClockFit::at(double nowMs) const { return anchor_.x + rate() * (nowMs - anchor_.atMs); }

void ClockFit::observe(double xMs, double nowMs) {
    const double sinceLookMs = nowMs - lastLookMs_;
    lastLookMs_ = std::max(lastLookMs_, nowMs);
    if (!(xMs > lastX_)) return;
    lastX_ = xMs;
    // A prompt sighting changed somewhere since the previous look: dated at the middle of that, it is
    // at most half a look off either way, where dated at the look it is up to a whole look late.
    const bool prompt = sinceLookMs <= kPromptMs;
    const Sighting seen{prompt ? nowMs - std::max(0.0, sinceLookMs) / 2 : nowMs, xMs, prompt};
    if (slipped(seen)) {
        trace("audio: the mix fell " + std::to_string(int(at(seen.atMs) - seen.x)) + " ms behind; the clock follows it");
        forgetBefore(lateSinceMs_);
        lateSinceMs_ = -1.0;
    }
    sightings_.push_back(seen);
    forgetBefore(nowMs - kWindowMs);
    followDrift(nowMs);
    chooseAnchor(nowMs);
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

void ClockFit::chooseAnchor(double nowMs) {
    const double r = rate();
    const auto lead = [r, nowMs, this](const Sighting& s) {
        return s.x - r * s.atMs - kAnchorAgeCost * nominalRate_ * (nowMs - s.atMs);
    };
    anchor_ = *std::max_element(sightings_.begin(), sightings_.end(),
                                [&lead](const Sighting& a, const Sighting& b) { return lead(a) < lead(b); });
}

// The rate between the best sighting of the window's oldest quarter and that of its newest measures
// the drift; it is smoothed, applied only beyond the deadband and never beyond kMaxDrift. Prompt
// sightings alone count when the window has any: a late one only shows that we looked late.
void ClockFit::followDrift(double nowMs) {
    const double firstMs = sightings_.front().atMs;
    const double spanMs = sightings_.back().atMs - firstMs;
    if (spanMs < kDriftSpanMs || nowMs - driftCheckedAtMs_ < kDriftEveryMs) return;
    driftCheckedAtMs_ = nowMs;
    const bool anyPrompt = std::any_of(sightings_.begin(), sightings_.end(), [](const Sighting& s) { return s.prompt; });
    const double r = rate();
    const Sighting* older = nullptr;
    const Sighting* newer = nullptr;
    const auto better = [r](const Sighting* best, const Sighting& s) { return !best || s.x - r * s.atMs > best->x - r * best->atMs; };
    for (const Sighting& s : sightings_) {
        if (anyPrompt && !s.prompt) continue;
        if (s.atMs <= firstMs + spanMs / 4 && better(older, s)) older = &s;
        if (s.atMs >= firstMs + spanMs * 3 / 4 && better(newer, s)) newer = &s;
    }
    if (!older || !newer) return;  // a quarter without evidence
    const double measured = (newer->x - older->x) / (newer->atMs - older->atMs) / nominalRate_ - 1.0;
    driftEstimate_ += kDriftGain * (std::clamp(measured, -kMaxDrift, kMaxDrift) - driftEstimate_);
    drift_ = std::abs(driftEstimate_) > kDriftDeadband ? driftEstimate_ : 0.0;
}
