// Wall-clock time for dates and file stamps (everything timed uses MonotonicClock instead).
#pragma once

#include <cstdint>
#include <optional>

class Date {
public:
    explicit Date(double msSinceEpoch) : ms_(msSinceEpoch) {}

    // Now, in ms since 1970-01-01 UTC (the override when set).
    static Date now();
    static double nowMs();
    // Tests fix the clock; nullopt restores the real one.
    static void setNowOverride(std::optional<double> msSinceEpoch);

    double getTime() const { return ms_; }  // ms since epoch
    int getDay() const;                     // local weekday, 0 = Sunday

private:
    double ms_;
};
