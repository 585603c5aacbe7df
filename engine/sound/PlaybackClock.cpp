// Interpolation of a sound's heard position between mixer updates.
#include "sound/PlaybackClock.h"

#include <algorithm>

void PlaybackClock::restart(double positionMs, double nowMs) {
    anchorPositionMs_ = positionMs;
    anchorClockMs_ = nowMs;
    restartClockMs_ = nowMs;
    lastHeardMs_.reset();
    reported_ = positionMs;
}

double PlaybackClock::read(std::optional<double> heardMs, double nowMs, double maxLeadMs,
                           std::optional<double> mixedAtMs) {
    if (heardMs && heardMs != lastHeardMs_) {
        lastHeardMs_ = heardMs;
        anchorPositionMs_ = *heardMs;
        anchorClockMs_ = std::clamp(mixedAtMs.value_or(nowMs), restartClockMs_, nowMs);
    }
    const double lead = std::clamp(nowMs - anchorClockMs_, 0.0, maxLeadMs);
    reported_ = std::max(reported_, anchorPositionMs_ + lead);
    return reported_;
}
