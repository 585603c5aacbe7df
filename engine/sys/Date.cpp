// Wall clock with a test override.
#include "sys/Date.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <ctime>

namespace {
// Gives the time from the system clock unless an override is set, and turns a stored time into a
// local weekday.
std::atomic<bool> overridden{false};
std::atomic<double> overrideMs{0};
}  // namespace

double Date::nowMs() {
    if (overridden.load()) return overrideMs.load();
    using namespace std::chrono;
    return static_cast<double>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

Date Date::now() { return Date(nowMs()); }

void Date::setNowOverride(std::optional<double> msSinceEpoch) {
    // The value goes in before the flag, so a reader that sees the flag set finds this value.
    if (msSinceEpoch) overrideMs.store(*msSinceEpoch);
    overridden.store(msSinceEpoch.has_value());
}

int Date::getDay() const {
    // Rounds down for times before 1970 too: -1 ms becomes second -1, not 0.
    const auto seconds = static_cast<std::time_t>(std::floor(ms_ / 1000.0));
    std::tm local{};
    localtime_r(&seconds, &local);
    return local.tm_wday;
}
