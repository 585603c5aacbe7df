// Distribution figures the benchmarks print beside their timings, and the machine load they ran under.
#pragma once

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <vector>

namespace BenchStats {

// The value below which a fraction p of the values lie (p in 0..1); 0 for no values.
inline double percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, std::size_t(p * double(values.size())))];
}

// The one-minute load average (runnable threads), 0 where /proc does not say.
inline double loadAverage() {
    double one = 0;
    std::ifstream("/proc/loadavg") >> one;
    return one;
}

}  // namespace BenchStats
