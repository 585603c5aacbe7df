// Media costs on the main thread: one frame of the 1280×720 test clip (decoding, conversion to RGBA
// and the texture upload, as the frame update and the draw do them), and a presence change while the
// presence thread runs. Each prints the distribution of one call's cost and the machine's load.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchStats.h"
#include "TestMedia.h"
#include "app/Application.h"
#include "app/HeadlessDriver.h"
#include "core/FlxState.h"
#include "core/MonotonicClock.h"
#include "display/BitmapData.h"
#include "media/Discord.h"
#include "render/Texture.h"
#include "video/WebmIoFile.h"
#include "video/WebmPlayer.h"

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

using BenchStats::loadAverage;
using BenchStats::percentile;

void report(benchmark::State& state, const std::string& prefix, const std::vector<double>& values) {
    state.counters[prefix + "_p50"] = percentile(values, 0.50);
    state.counters[prefix + "_p95"] = percentile(values, 0.95);
    state.counters[prefix + "_p99"] = percentile(values, 0.99);
}

// One new picture per iteration: the clock moves one frame period, the player decodes and converts
// the picture due, then the sprite's texture takes it. The clip starts over at its end.
void BM_VideoFrame720p(benchmark::State& state) {
    setenv("QVT_HEADLESS", "1", 1);
    Application app;
    HeadlessDriver::bootEngineGame(app, {}, [] { return std::make_shared<FlxState>(); });
    MonotonicClock::setManual(true);
    WebmPlayer player;
    player.openStream(WebmIoFile(std::string(QVT_TEST_MEDIA) + assetgen::TestMedia::indexedClip), false);
    if (!player.isOpen()) {
        state.SkipWithError("the test clip is missing: build the test_media target");
        return;
    }
    player.restart();
    const double frameMs = 1000.0 / player.fps();
    std::vector<double> decodeMs, uploadMs, totalMs;
    for (auto _ : state) {
        MonotonicClock::advanceMs(frameMs);
        if (!player.isPlaying()) player.restart();
        const auto start = Clock::now();
        player.update();
        const double decoded = msSince(start);
        benchmark::DoNotOptimize(player.bitmapData->texture()->handle());
        const double total = msSince(start);
        decodeMs.push_back(decoded);
        uploadMs.push_back(total - decoded);
        totalMs.push_back(total);
    }
    report(state, "frame_ms", totalMs);
    report(state, "decode_convert_ms", decodeMs);
    report(state, "upload_ms", uploadMs);
    state.counters["fps_at_p95"] = 1000.0 / std::max(1e-6, percentile(totalMs, 0.95));
    state.counters["load1"] = loadAverage();
    MonotonicClock::setManual(false);
}

// The main thread's part of a presence change: the record is built and queued for the presence thread.
void BM_ChangePresence(benchmark::State& state) {
    const std::string runtime = std::filesystem::temp_directory_path() / ("qvt-bench-presence-" + std::to_string(getpid()));
    std::filesystem::create_directories(runtime);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);  // no chat client there: the thread retries quietly
    DiscordClient::initialize("42");
    std::vector<double> costUs;
    for (auto _ : state) {
        const auto start = Clock::now();
        DiscordClient::changePresence("Event Horizon (Hard)", "Acc: 98.5% | Score: 123456 | Misses: 2", "zarn", true, 90000);
        costUs.push_back(msSince(start) * 1000);
    }
    DiscordClient::shutdown();
    std::filesystem::remove_all(runtime);
    report(state, "call_us", costUs);
    state.counters["load1"] = loadAverage();
}

}  // namespace

BENCHMARK(BM_VideoFrame720p)->Unit(benchmark::kMillisecond)->Iterations(360);
BENCHMARK(BM_ChangePresence)->Unit(benchmark::kMicrosecond);
