// Options screens, headless on the software renderer: opening the replay loader over a folder of 200
// replays of 2,000 notes each (the switch, its create reading every file, the first update and frame).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "HeadlessProgram.h"
#include "app/Application.h"
#include "app/HeadlessDriver.h"
#include "core/FlxG.h"
#include "core/FlxTransitionableState.h"
#include "json/Json.h"
#include "options/LoadReplayState.h"
#include "rhythm/Replay.h"
#include "rhythm/ReplayRecord.h"

namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int REPLAYS = 200;
constexpr int NOTES = 2000;

// A replay as a song's end writes it: every note with its sustain, lane and timing error.
void writeReplays(const fs::path& folder) {
    fs::create_directories(folder);
    for (int r = 0; r < REPLAYS; ++r) {
        Value record = ReplayRecord::fresh();
        record["songName"] = "Song " + std::to_string(r % 7);
        record["songDiff"] = r % 3;
        Value notes = Value::array(), judgements = Value::array();
        for (int n = 0; n < NOTES; ++n) {
            const double time = 1234.5678901234 + n * 187.53125;
            notes.push_back(Value::array({time, n % 5 == 0 ? 350.25 : 0.0, n % 4, (n % 13) * 3.0719 - 18.4403}));
            judgements.push_back(n % 9 == 0 ? "good" : "sick");
        }
        record["songNotes"] = std::move(notes);
        record["songJudgements"] = std::move(judgements);
        std::ofstream(folder / ("replay-Song " + std::to_string(r) + "-time" + std::to_string(1767225600000LL + r) +
                                ".veskReplay"))
            << Json::stringify(record, std::nullopt, Json::NumberForm::Exact);
    }
}

struct ReplayFolderGame {
    Application app;
    fs::path previous = fs::current_path();
    ReplayFolderGame() {
        const fs::path work = fs::temp_directory_path() / "qvt-options-bench";
        fs::remove_all(work);
        writeReplays(work / "assets" / "replays");
        fs::current_path(work);
        HeadlessProgram::bootScreen(app, (work / "user").string(), [] { return std::make_shared<FlxState>(); });
        HeadlessDriver::step(app, 1.0 / 60);
    }
    ~ReplayFolderGame() { fs::current_path(previous); }
    // ms of the frame making the loader and the one drawing it first, with the rasteriser finishing the picture.
    double open() {
        const auto start = Clock::now();
        FlxTransitionableState::skipNextTransOut = true;
        FlxG::switchState(std::make_shared<LoadReplayState>());
        HeadlessDriver::step(app, 1.0 / 60);
        HeadlessDriver::step(app, 1.0 / 60);
        benchmark::DoNotOptimize(HeadlessDriver::readPicture(app).argb(0, 0));
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
};

void BM_ReplayLoaderOpen(benchmark::State& state) {
    ReplayFolderGame game;
    game.open();  // fonts, atlas and background cached
    for (auto _ : state) state.SetIterationTime(game.open() / 1000);
    state.counters["replays"] = REPLAYS;
}
BENCHMARK(BM_ReplayLoaderOpen)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

