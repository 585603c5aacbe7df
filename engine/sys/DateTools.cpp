// Local-time formatting through strftime.
#include "sys/DateTools.h"

#include <cmath>
#include <ctime>
#include <vector>

std::string DateTools::format(const Date& date, const std::string& pattern) {
    if (pattern.empty()) return "";
    const auto seconds = static_cast<std::time_t>(std::floor(date.getTime() / 1000.0));
    std::tm local{};
    localtime_r(&seconds, &local);
    // strftime returns 0 both for "too small" and for an empty result; grow a few times, then give up.
    for (std::size_t size = 64 + pattern.size() * 4; size <= 65536; size *= 4) {
        std::vector<char> buf(size);
        const std::size_t n = std::strftime(buf.data(), buf.size(), pattern.c_str(), &local);
        if (n > 0) return std::string(buf.data(), n);
    }
    return "";
}
