// Chart editor, headless on the software renderer, with a chart of 1,000 sections and 16,000 notes:
// rebuilding the grid (updateGrid), one editor frame with its drawing, and adding a note with its
// autosave. Each prints p50/p95/p99 in ms, the draw calls of a frame and the machine load beside them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "BenchStats.h"
#include "HeadlessProgram.h"
#include "app/Application.h"
#include "app/HeadlessDriver.h"
#include "core/FlxG.h"
#include "core/FlxTransitionableState.h"
#include "editor/ChartingState.h"
#include "play/PlayState.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"

namespace {
using Clock = std::chrono::steady_clock;

constexpr int SECTIONS = 1000;
constexpr int NOTES_PER_SECTION = 16;

Value bigChart() {
    Value notes = Value::array();
    for (int s = 0; s < SECTIONS; ++s) {
        Value entries = Value::array();
        for (int n = 0; n < NOTES_PER_SECTION; ++n)
            entries.push_back(Value::array({s * 1600.0 + n * 100.0, (n * 3 + s) % 8, n % 4 == 0 ? 300.0 : 0.0}));
        notes.push_back({{"sectionNotes", entries}, {"lengthInSteps", 16}, {"typeOfSection", 0}, {"mustHitSection", s % 2 == 0},
                         {"bpm", 150}, {"changeBPM", false}, {"altAnim", false}});
    }
    return {{"song", "Tutorial"}, {"notes", notes}, {"bpm", 150}, {"needsVoices", true}, {"speed", 1},
            {"player1", "bf"}, {"player2", "gf"}, {"gfVersion", "gf"}, {"noteStyle", "normal"}, {"stage", "stage"},
            {"validScore", true}};
}

using BenchStats::percentile;

struct EditorGame {
    Application app;
    std::shared_ptr<ChartingState> editor;
    EditorGame() {
        HeadlessProgram::bootScreen(app, "/tmp/qvt-editor-bench-user", [] {
            PlayState::SONG = bigChart();
            return std::make_shared<ChartingState>();
        });
        HeadlessDriver::step(app, 1.0 / 60);
        editor = std::dynamic_pointer_cast<ChartingState>(FlxG::state);
    }
};

template <class Fn>
double timeMs(Fn&& fn) {
    const auto start = Clock::now();
    fn();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void report(benchmark::State& state, const std::vector<double>& ms) {
    state.counters["p50_ms"] = percentile(ms, 0.50);
    state.counters["p95_ms"] = percentile(ms, 0.95);
    state.counters["p99_ms"] = percentile(ms, 0.99);
    state.counters["load1"] = BenchStats::loadAverage();
    state.counters["notes"] = SECTIONS * NOTES_PER_SECTION;
}

void BM_EditorUpdateGrid(benchmark::State& state) {
    EditorGame game;
    std::vector<double> ms;
    for (auto _ : state) {
        const double t = timeMs([&] { game.editor->updateGrid(); });
        ms.push_back(t);
        state.SetIterationTime(t / 1000);
    }
    report(state, ms);
}
BENCHMARK(BM_EditorUpdateGrid)->UseManualTime()->Unit(benchmark::kMillisecond);

// A frame while the song plays: the frame loop, the engine's update and the drawing, read back so the
// rasteriser has finished.
void BM_EditorFrame(benchmark::State& state) {
    EditorGame game;
    FlxG::sound.music->setTime(800000);  // deep into the chart: many notes in view
    FlxG::sound.music->play();
    std::vector<double> ms;
    for (auto _ : state) {
        const double t = timeMs([&] {
            HeadlessDriver::step(game.app, 1.0 / 60);
            benchmark::DoNotOptimize(HeadlessDriver::readPicture(game.app).argb(0, 0));
        });
        ms.push_back(t);
        state.SetIterationTime(t / 1000);
    }
    report(state, ms);
    state.counters["draw_calls"] = game.app.lastFrameDrawCalls();
}
BENCHMARK(BM_EditorFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_EditorAddNoteWithAutosave(benchmark::State& state) {
    EditorGame game;
    std::vector<double> ms;
    int i = 0;
    for (auto _ : state) {
        game.editor->dummyArrow->y = 1000 + (i++ % 500) * 10;
        const double t = timeMs([&] { game.editor->addNote(); });
        ms.push_back(t);
        state.SetIterationTime(t / 1000);
    }
    report(state, ms);
}
BENCHMARK(BM_EditorAddNoteWithAutosave)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);

}  // namespace
