// Distribution figures the benchmarks print beside their timings, and the machine load they ran under.
#pragma once

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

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

// Counters <prefix>_p50, _p95, _p99 (in the samples' unit) and load1.
inline void report(benchmark::State& state, const std::string& prefix, const std::vector<double>& samples) {
    state.counters[prefix + "_p50"] = percentile(samples, 0.50);
    state.counters[prefix + "_p95"] = percentile(samples, 0.95);
    state.counters[prefix + "_p99"] = percentile(samples, 0.99);
    state.counters["load1"] = loadAverage();
}

}  // namespace BenchStats
