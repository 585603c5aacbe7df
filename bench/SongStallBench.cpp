// Main-thread frames from the free-play ENTER to a song's end, cold (nothing of the song's screen
// decoded yet), for every shipped song: the program boots headless, opens the free-play list, picks
// the song, presses ENTER and bot-plays it to its end, every frame drawn. Goal: no main-thread frame
// over 16.7 ms of its own CPU time. On the manual clock (as tests run) loaders are waited for before
// each frame, untimed, so everything they load lands at once; the real-clock variant runs from the
// ENTER on as the game does, 60 frames a second with the loaders working beside the main thread.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "BenchStats.h"
#include "HeadlessProgram.h"
#include "app/Application.h"
#include "app/HeadlessDriver.h"
#include "core/FlxG.h"
#include "input/FlxKey.h"
#include "input/InputSystem.h"
#include "core/MonotonicClock.h"
#include "menus/FreeplayState.h"
#include "play/PlayState.h"
#include "save/FlxSave.h"
#include "scenes/ResultsScreen.h"
#include "sys/Thread.h"

namespace {
using namespace HeadlessProgram;

constexpr double frameBudgetMs = 1000.0 / 60;

struct FrameCost {
    double wallMs = 0, cpuMs = 0;
};

FrameCost timedStep(Application& app, bool realClock) {
    if (!realClock) Thread::waitForLoaders();
    const double startMs = nowMs(), startCpuMs = threadCpuMs();
    if (realClock) app.frame();
    else HeadlessDriver::step(app, 1.0 / 60);
    const FrameCost cost{nowMs() - startMs, threadCpuMs() - startCpuMs};
    if (realClock && cost.wallMs < frameBudgetMs)
        std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(frameBudgetMs - cost.wallMs));
    return cost;
}

// Where a slow frame fell, printed beside it.
const char* phase(const std::shared_ptr<PlayState>& play, bool playedBefore) {
    if (!play) return "free-play list";
    if (!playedBefore) return "the song screen's first frame";
    if (!play->startedCountdown) return "waiting for the preload";
    return play->songStarted ? "song" : "count-in";
}

using BenchStats::percentile;

void BM_FreeplayEnterToSongEnd(benchmark::State& state, const std::string& title, bool realClock) {
    for (auto _ : state) {
        double load[3] = {};
        if (getloadavg(load, 3) < 1) load[0] = -1;
        atTheTitle(state, [&](Application& app) {
            if (!HeadlessProgram::freeplayOn(state, app, title)) return;
            for (int i = 0; i < 10; ++i) HeadlessDriver::step(app, 1.0 / 60);
            std::vector<double> wall, cpu;
            if (realClock) {
                MonotonicClock::setManual(false);
                app.frame();  // the clock's jump to real time goes into this frame, untimed
            }
            InputSystem::injectKey(FlxKey::ENTER, true, MonotonicClock::nowMs());
            bool played = false;
            double slowestMs = -1;
            std::string slowestWhere;
            for (int frame = 0; frame < 60 * 600; ++frame) {
                const FrameCost cost = timedStep(app, realClock);
                if (frame == 0) InputSystem::injectKey(FlxKey::ENTER, false, MonotonicClock::nowMs());
                const auto play = std::dynamic_pointer_cast<PlayState>(FlxG::state);
                if (play && std::dynamic_pointer_cast<ResultsScreen>(play->subState())) break;  // the song ended
                if (played && !play) break;
                if (cost.cpuMs > frameBudgetMs)
                    std::fprintf(stderr, "%s: frame %d took %.1f ms of CPU (%s)\n", title.c_str(), frame, cost.cpuMs,
                                 phase(play, played));
                if (cost.cpuMs > slowestMs) {
                    slowestMs = cost.cpuMs;
                    slowestWhere = std::string("slowest frame ") + std::to_string(frame) + ": " + phase(play, played);
                }
                played = played || play != nullptr;
                wall.push_back(cost.wallMs);
                cpu.push_back(cost.cpuMs);
            }
            if (!played) return state.SkipWithError("the song never started");
            state.counters["frames"] = static_cast<double>(cpu.size());
            state.counters["cpu_p50_ms"] = percentile(cpu, 0.50);
            state.counters["cpu_p99_ms"] = percentile(cpu, 0.99);
            state.counters["cpu_max_ms"] = percentile(cpu, 1.0);
            state.counters["wall_p50_ms"] = percentile(wall, 0.50);
            state.counters["wall_p99_ms"] = percentile(wall, 0.99);
            state.counters["wall_max_ms"] = percentile(wall, 1.0);
            const auto over = std::count_if(cpu.begin(), cpu.end(), [](double ms) { return ms > frameBudgetMs; });
            state.counters["cpu_over_16.7"] = static_cast<double>(over);
            state.SetLabel(slowestWhere);
        });
        state.counters["load_1min"] = load[0];
    }
}
}  // namespace

BENCHMARK_CAPTURE(BM_FreeplayEnterToSongEnd, tutorial, std::string("Tutorial"), false)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_FreeplayEnterToSongEnd, asteroids, std::string("Asteroids"), false)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_FreeplayEnterToSongEnd, weightless, std::string("Weightless"), false)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_FreeplayEnterToSongEnd, eventHorizon, std::string("Event Horizon"), false)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_FreeplayEnterToSongEnd, ultraviolet, std::string("Ultraviolet"), false)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_FreeplayEnterToSongEnd, gravity, std::string("Gravity"), false)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_FreeplayEnterToSongEnd, singularity, std::string("Singularity"), false)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_FreeplayEnterToSongEnd, tutorialRealClock, std::string("Tutorial"), true)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_FreeplayEnterToSongEnd, asteroidsRealClock, std::string("Asteroids"), true)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_FreeplayEnterToSongEnd, weightlessRealClock, std::string("Weightless"), true)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_FreeplayEnterToSongEnd, eventHorizonRealClock, std::string("Event Horizon"), true)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_FreeplayEnterToSongEnd, ultravioletRealClock, std::string("Ultraviolet"), true)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_FreeplayEnterToSongEnd, gravityRealClock, std::string("Gravity"), true)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_FreeplayEnterToSongEnd, singularityRealClock, std::string("Singularity"), true)->Iterations(1)->Unit(benchmark::kSecond);
