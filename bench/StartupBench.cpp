// Start-up caching: the wall time from the caching screen's set-up (its workers start there) until the
// title shows, against the CPU time the whole process spent meanwhile (the decoding of every song's
// tracks, nearly all of it), with the machine's load beside it. Goal: wall at most half the CPU time
// when four cores are free.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <thread>

#include "HeadlessProgram.h"
#include "app/Application.h"
#include "app/HeadlessDriver.h"
#include "core/FlxG.h"
#include "menus/TitleState.h"
#include "shell/Caching.h"

static void BM_StartupCaching(benchmark::State& state) {
    using namespace HeadlessProgram;
    for (auto _ : state) {
        double load[3] = {};
        if (getloadavg(load, 3) < 1) load[0] = -1;
        run(state, [] { return std::dynamic_pointer_cast<Caching>(FlxG::state) != nullptr; },
            [&](Application& app) {
                const double startMs = nowMs(), startCpuMs = processCpuMs();
                for (int i = 0; i < 6000 && !std::dynamic_pointer_cast<TitleState>(FlxG::state); ++i)
                    HeadlessDriver::step(app, 1.0 / 60);
                const double wallMs = nowMs() - startMs, cpuMs = processCpuMs() - startCpuMs;
                state.counters["wall_ms"] = wallMs;
                state.counters["cpu_ms"] = cpuMs;
                state.counters["wall_over_cpu"] = cpuMs > 0 ? wallMs / cpuMs : 0;
            });
        state.counters["load_1min"] = load[0];
        state.counters["cores"] = std::thread::hardware_concurrency();
    }
}
BENCHMARK(BM_StartupCaching)->Iterations(1)->Unit(benchmark::kMillisecond);
