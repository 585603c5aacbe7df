// Lower-envelope mapping of window-system event times onto the monotonic clock.
#include "app/WindowSystemClock.h"

#include <algorithm>

double WindowSystemClock::unwrap(std::uint32_t serverMs) const {
    if (!lastRaw_) return serverMs;
    // The signed difference crosses the 2^32 ms wrap (every 49.7 days) without a jump.
    return lastUnwrapped_ + static_cast<double>(static_cast<std::int32_t>(serverMs - *lastRaw_));
}

void WindowSystemClock::observe(std::uint32_t serverMs, double seenMs) {
    const double server = unwrap(serverMs);
    lastRaw_ = serverMs;
    lastUnwrapped_ = server;
    const double offset = seenMs - server;
    // Keep the minimum over the window at the front: a newer, smaller offset retires larger ones.
    while (!samples_.empty() && samples_.back().offsetMs >= offset) samples_.pop_back();
    samples_.push_back({seenMs, offset});
    while (samples_.size() > 1 && samples_.front().seenMs < seenMs - windowMs) samples_.pop_front();
}

std::optional<double> WindowSystemClock::toMonotonic(std::uint32_t serverMs, double seenMs) const {
    if (samples_.empty()) return std::nullopt;
    // Server times are whole ms, truncated: the event happened within that millisecond, on average
    // half-way through it.
    double offsetMs = samples_.front().offsetMs;
    if (systemOffsetMs_ && *systemOffsetMs_ <= offsetMs + 1e-6 && offsetMs - *systemOffsetMs_ < systemAgreementMs)
        offsetMs = *systemOffsetMs_;
    const double happened = unwrap(serverMs) + offsetMs + 0.5;
    return std::min(happened, seenMs);
}

void WindowSystemClock::reset() {
    samples_.clear();
    lastRaw_.reset();
    lastUnwrapped_ = 0;
}
