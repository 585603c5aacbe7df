// Dating a sound's readings and easing its reported position towards them, never backwards.
#include "sound/PlaybackClock.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kHalfLifeMs = 50.0;
constexpr double kSnapMs = 33.0;  // two frames at 60 Hz: a real jump (a seek the device made, a fault)
constexpr double kFrameToleranceMs = 1.0;  // a resampled position reads up to a frame off its line
// Without a device clock, how far past the time since the start a reading of the start may stand: the
// mixer takes a sound from the period it mixes next, which began before the start (two periods of
// 1,024 frames at 44.1 kHz, with margin). A reading of where the sound was before a seek stands
// further away (or behind the start).
constexpr double kMixedAheadMs = 50.0;
}  // namespace

void PlaybackClock::restart(double positionMs, double nowMs, double rate, double deviceClockMs) {
    reportedMs_ = positionMs;
    reportedAtMs_ = nowMs;
    lineMs_ = positionMs;
    lineAtMs_ = nowMs;
    rate_ = rate;
    nominalRate_ = rate;
    startMs_ = positionMs;
    startedAtMs_ = nowMs;
    startedDeviceClockMs_ = deviceClockMs;
    heard_ = false;
    mixedSinceStart_ = false;
    sightings_.restart(positionMs, nowMs, rate);
}

double PlaybackClock::predicted(double nowMs) const {
    return reportedMs_ + rate_ * std::max(0.0, nowMs - reportedAtMs_);
}

double PlaybackClock::readMixed(double mixedMs, double mixedAtMs, double nowMs, double latencyMs) {
    const double heard = mixedMs + nominalRate_ * (nowMs - std::max(mixedAtMs, startedAtMs_) - latencyMs);
    return follow(heard, nowMs, nominalRate_);
}

double PlaybackClock::readDeviceClock(double mixedMs, double deviceClockMs, const ClockFit& device, double nowMs,
                                      double latencyMs) {
    const double rate = nominalRate_ * device.rate();
    const double sinceMixMs = device.at(nowMs) - deviceClockMs - latencyMs;  // device time since, less what is on its way
    if (heard_) return follow(mixedMs + nominalRate_ * sinceMixMs, nowMs, rate);
    const bool current = showsTheStart(mixedMs, deviceClockMs - startedDeviceClockMs_);
    mixedSinceStart_ = current && mixedMs - startMs_ > kFrameToleranceMs;
    // Not mixed at this reading's mix yet: the sound starts with a later one.
    if (current && !mixedSinceStart_) startedDeviceClockMs_ = std::max(startedDeviceClockMs_, deviceClockMs);
    const double heard = mixedSinceStart_
                             ? mixedMs + nominalRate_ * sinceMixMs
                             : startMs_ + nominalRate_ * (device.at(nowMs) - startedDeviceClockMs_ - latencyMs);
    return fromStart(heard, nowMs, rate, mixedSinceStart_);
}

double PlaybackClock::readSighting(double mixedMs, double nowMs, double latencyMs) {
    if (!mixedSinceStart_)
        mixedSinceStart_ = showsTheStart(mixedMs, nowMs - startedAtMs_ + kMixedAheadMs) && mixedMs - startMs_ > kFrameToleranceMs;
    if (mixedSinceStart_) sightings_.observe(mixedMs, nowMs);
    return follow(sightings_.at(nowMs) - nominalRate_ * latencyMs, nowMs, sightings_.rate());
}

bool PlaybackClock::showsTheStart(double mixedMs, double sinceStartMs) const {
    const double advancedMs = mixedMs - startMs_;
    return advancedMs >= -kFrameToleranceMs && advancedMs <= nominalRate_ * std::max(0.0, sinceStartMs) + kFrameToleranceMs;
}

double PlaybackClock::coast(double nowMs) {
    reportedMs_ = predicted(nowMs);
    reportedAtMs_ = std::max(reportedAtMs_, nowMs);
    return reportedMs_;
}

// Until the sound is heard the start position holds; the first position heard is taken as it is.
double PlaybackClock::fromStart(double heardMs, double nowMs, double rate, bool heard) {
    setLine(heardMs, nowMs);
    heard_ = heard;
    reportedMs_ = std::max(reportedMs_, heardMs);
    reportedAtMs_ = std::max(reportedAtMs_, nowMs);
    rate_ = rate;
    return reportedMs_;
}

void PlaybackClock::setLine(double heardMs, double nowMs) {
    lineMs_ = heardMs;
    lineAtMs_ = nowMs;
}

double PlaybackClock::follow(double heardMs, double nowMs, double rate) {
    if (!heard_) return fromStart(heardMs, nowMs, rate, heardMs > reportedMs_);
    setLine(heardMs, nowMs);
    const double elapsedMs = std::max(0.0, nowMs - reportedAtMs_);
    const double expected = predicted(nowMs);
    const double gap = heardMs - expected;
    const double next = std::abs(gap) > kSnapMs ? heardMs : expected + gap * (1.0 - std::exp2(-elapsedMs / kHalfLifeMs));
    reportedMs_ = std::max(reportedMs_, next);
    reportedAtMs_ = std::max(reportedAtMs_, nowMs);
    rate_ = rate;
    return reportedMs_;
}
