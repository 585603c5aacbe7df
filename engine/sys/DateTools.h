// Formatting dates in local time.
#pragma once

#include "sys/Date.h"

#include <string>

struct DateTools {
    // strftime conversions in local time, e.g. "%Y-%m-%d %H:%M:%S".
    static std::string format(const Date& date, const std::string& pattern);
};
