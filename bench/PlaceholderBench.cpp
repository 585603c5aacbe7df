// Benchmarks; real ones live beside this file.
#include <benchmark/benchmark.h>

#include "core/Trace.h"

static void BM_TraceSinkLines(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(TraceSink::lines());
}
BENCHMARK(BM_TraceSinkLines);
