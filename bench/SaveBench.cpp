// Save slot: what a flush costs the main thread now that the write runs on the writer thread
// (goal < 0.1 ms), beside a flush that waits for its write (temporary file, fsync, rename).
// The slot is shaped like the game's: settings, key bindings and a few hundred scores.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "save/FlxSave.h"
#include "save/SaveWriter.h"
#include "sys/AppStorage.h"

namespace {
void fillLikeTheGame(FlxSave& save) {
    for (int i = 0; i < 40; ++i) save.set("setting" + std::to_string(i), i % 3 == 0 ? Value(true) : Value(i * 0.25));
    for (const char* key : {"upBind", "downBind", "leftBind", "rightBind", "killBind", "gpUpBind", "gpDownBind"})
        save.set(key, "NUMPADFOUR");
    Value scores = Value::object();
    for (int i = 0; i < 300; ++i) scores["song-" + std::to_string(i) + "-hard"] = 123456 + i;
    save.set("songScores", scores);
}

void flushAfterAChange(benchmark::State& state, bool wait) {
    char folder[] = "/tmp/qvt-save-bench-XXXXXX";
    if (!mkdtemp(folder)) return state.SkipWithError("no temporary folder");
    AppStorage::setOverride(std::string(folder) + "/");
    FlxSave save;
    save.bind("slot", "bench");
    fillLikeTheGame(save);
    save.flush(true);
    double volume = 0;
    for (auto _ : state) {
        volume += 0.1;  // a volume key mid-song
        save.set("volume", volume);
        benchmark::DoNotOptimize(save.flush(wait));
    }
    SaveWriter::waitAll();
    save.close();
    AppStorage::setOverride("");
    std::filesystem::remove_all(folder);
}
}  // namespace

static void BM_SaveFlushMainThread(benchmark::State& state) { flushAfterAChange(state, false); }
BENCHMARK(BM_SaveFlushMainThread)->Unit(benchmark::kMicrosecond);

static void BM_SaveFlushWaitingForTheDisk(benchmark::State& state) { flushAfterAChange(state, true); }
BENCHMARK(BM_SaveFlushWaitingForTheDisk)->Unit(benchmark::kMicrosecond);
