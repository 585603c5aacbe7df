// Dating a sound's readings and easing its reported position towards them, never backwards.
#include "sound/PlaybackClock.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kHalfLifeMs = 50.0;
constexpr double kSnapMs = 33.0;  // two frames at 60 Hz: a real jump (a seek the device made, a fault)
}  // namespace

void PlaybackClock::restart(double positionMs, double nowMs, double rate, double deviceClockMs) {
    reportedMs_ = positionMs;
    reportedAtMs_ = nowMs;
    rate_ = rate;
    nominalRate_ = rate;
    startedAtMs_ = nowMs;
    startedDeviceClockMs_ = deviceClockMs;
    heard_ = false;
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
    const double sinceMs = device.at(nowMs) - std::max(deviceClockMs, startedDeviceClockMs_);
    const double heard = mixedMs + nominalRate_ * (sinceMs - latencyMs);
    return follow(heard, nowMs, nominalRate_ * device.rate());
}

double PlaybackClock::readSighting(double mixedMs, double nowMs, double latencyMs) {
    sightings_.observe(mixedMs, nowMs);
    return follow(sightings_.at(nowMs) - nominalRate_ * latencyMs, nowMs, sightings_.rate());
}

double PlaybackClock::coast(double nowMs) {
    reportedMs_ = predicted(nowMs);
    reportedAtMs_ = std::max(reportedAtMs_, nowMs);
    return reportedMs_;
}

double PlaybackClock::follow(double heardMs, double nowMs, double rate) {
    if (!heard_) {
        heard_ = heardMs > reportedMs_;
        reportedMs_ = std::max(reportedMs_, heardMs);
        reportedAtMs_ = std::max(reportedAtMs_, nowMs);
        rate_ = rate;
        return reportedMs_;
    }
    const double elapsedMs = std::max(0.0, nowMs - reportedAtMs_);
    const double expected = predicted(nowMs);
    const double gap = heardMs - expected;
    const double next = std::abs(gap) > kSnapMs ? heardMs : expected + gap * (1.0 - std::exp2(-elapsedMs / kHalfLifeMs));
    reportedMs_ = std::max(reportedMs_, next);
    reportedAtMs_ = std::max(reportedAtMs_, nowMs);
    rate_ = rate;
    return reportedMs_;
}
