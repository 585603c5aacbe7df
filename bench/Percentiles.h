// Distribution counters for benchmarks that time their own samples: p50/p95/p99 of the samples and
// the machine's load beside them.
#pragma once

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace Percentiles {

inline double at(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, std::size_t(p * double(values.size())))];
}

// The 1-minute load average of the machine (0 when it cannot be read).
inline double machineLoad() {
    std::ifstream in("/proc/loadavg");
    double load = 0;
    in >> load;
    return load;
}

// <prefix>_p50, _p95, _p99 (in the samples' unit) and load1.
inline void report(benchmark::State& state, const std::string& prefix, const std::vector<double>& samples) {
    state.counters[prefix + "_p50"] = at(samples, 0.50);
    state.counters[prefix + "_p95"] = at(samples, 0.95);
    state.counters[prefix + "_p99"] = at(samples, 0.99);
    state.counters["load1"] = machineLoad();
}

}  // namespace Percentiles
