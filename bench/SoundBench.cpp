// Sound costs: decoding a generated song at start-up, and reading the heard position each frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>
#include <utility>
#include <vector>

#include "core/MonotonicClock.h"
#include "sound/AudioDevice.h"
#include "sound/FlxSound.h"
#include "sound/Sound.h"

// The loading worker decodes every song's instrumental and vocals before the menus.
static void BM_DecodeGeneratedSong(benchmark::State& state) {
    const std::string path = std::string(QVT_ASSET_ROOT) + "assets/songs/tutorial/Inst.ogg";
    double seconds = 0;
    for (auto _ : state) {
        const auto sound = Sound::fromFile(path);
        seconds = sound->length() / 1000.0;
        benchmark::DoNotOptimize(sound->samples().data());
    }
    state.counters["audio_s"] = seconds;
    state.counters["audio_s_per_s"] = benchmark::Counter(seconds * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DecodeGeneratedSong)->Unit(benchmark::kMillisecond);

// The song clock reads music and vocal positions several times per frame.
static void BM_FlxSoundTimeOnLoopback(benchmark::State& state) {
    MonotonicClock::setManual(true);
    if (!AudioDevice::open(AudioDevice::Mode::Loopback)) {
        state.SkipWithError("no loopback device");
        return;
    }
    FlxSound sound;
    sound.loadEmbedded(Sound::fromPcm(std::vector<std::int16_t>(44100 * 60), 1, 44100), true);
    sound.play();
    for (auto _ : state) {
        MonotonicClock::advanceMs(1.0);
        benchmark::DoNotOptimize(sound.time());
    }
    sound.destroy();
    AudioDevice::close();
    MonotonicClock::setManual(false);
}
BENCHMARK(BM_FlxSoundTimeOnLoopback);

// The song clock on OpenAL Soft's null device, which mixes 1,024-frame periods on its own thread.
// FlxSound::time() is read at a frame rate for 10 s; between frames the device position is polled
// every ~0.1 ms (without feeding the clock) so that when each period was mixed is known afterwards.
// With the second argument 1 the wait also samples the device clock every 1 ms, as the frame loop does.
// The truth is the line under those first sightings (fitted over the whole run); reported are the
// distributions of |time - truth| and of the frame-to-frame step error |Δtime - rate·Δt| after 0.5 s.
namespace {

struct Sighting {
    double atMs, positionMs;
};

// The line x = a + b·t lying on or above every sighting (x: position, t: time), touching them where
// the run's middle is: the position the device had reached when each change was first seen.
std::pair<double, double> upperLine(const std::vector<Sighting>& points) {
    std::vector<Sighting> hull;
    for (const auto& p : points) {
        while (hull.size() >= 2) {
            const auto& a = hull[hull.size() - 2];
            const auto& b = hull.back();
            if ((b.atMs - a.atMs) * (p.positionMs - a.positionMs) - (b.positionMs - a.positionMs) * (p.atMs - a.atMs) < 0) break;
            hull.pop_back();
        }
        hull.push_back(p);
    }
    double meanT = 0;
    for (const auto& p : points) meanT += p.atMs;
    meanT /= double(points.size());
    for (std::size_t i = 1; i < hull.size(); ++i) {
        if (hull[i].atMs < meanT) continue;
        const double slope = (hull[i].positionMs - hull[i - 1].positionMs) / (hull[i].atMs - hull[i - 1].atMs);
        return {hull[i].positionMs - slope * hull[i].atMs, slope};
    }
    return {hull.back().positionMs - hull.back().atMs, 1.0};
}

double percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, std::size_t(p * double(values.size())))];
}

}  // namespace

static void BM_SongClockOnNullDevice(benchmark::State& state) {
    const double frameMs = 1000.0 / double(state.range(0));
    const bool sampleWhileWaiting = state.range(1) != 0;
    constexpr double kRunMs = 10000, kWarmUpMs = 500;
    MonotonicClock::setManual(false);
    if (!AudioDevice::open(AudioDevice::Mode::Null)) {
        state.SkipWithError("no null device");
        return;
    }
    for (auto _ : state) {
        FlxSound sound;
        sound.loadEmbedded(Sound::fromPcm(std::vector<std::int16_t>(44100 * 12), 1, 44100));
        sound.play();
        std::vector<Sighting> sightings, frames;
        double lastSeen = -1;
        const double startMs = MonotonicClock::nowMs();
        double nextFrameMs = startMs, nextSampleMs = startMs;
        while (MonotonicClock::nowMs() - startMs < kRunMs) {
            while (MonotonicClock::nowMs() < nextFrameMs) {
                if (sampleWhileWaiting && MonotonicClock::nowMs() >= nextSampleMs) {
                    AudioDevice::sampleClock();
                    nextSampleMs = MonotonicClock::nowMs() + 1.0;
                }
                if (auto heard = sound.devicePositionMs(); heard && *heard != lastSeen) {
                    lastSeen = *heard;
                    sightings.push_back({MonotonicClock::nowMs() - startMs, *heard});
                }
                std::this_thread::sleep_for(std::chrono::microseconds(100));
            }
            const double atMs = MonotonicClock::nowMs() - startMs;
            frames.push_back({atMs, sound.time()});
            nextFrameMs += frameMs;
        }
        sound.destroy();
        const auto [offset, slope] = upperLine(sightings);
        std::vector<double> errors, steps;
        for (std::size_t i = 1; i < frames.size(); ++i) {
            if (frames[i].atMs < kWarmUpMs) continue;
            errors.push_back(std::abs(frames[i].positionMs - (offset + slope * frames[i].atMs)));
            steps.push_back(std::abs((frames[i].positionMs - frames[i - 1].positionMs) -
                                     slope * (frames[i].atMs - frames[i - 1].atMs)));
        }
        state.counters["err_p50_ms"] = percentile(errors, 0.50);
        state.counters["err_p95_ms"] = percentile(errors, 0.95);
        state.counters["err_p99_ms"] = percentile(errors, 0.99);
        state.counters["step_p50_ms"] = percentile(steps, 0.50);
        state.counters["step_p95_ms"] = percentile(steps, 0.95);
        state.counters["step_p99_ms"] = percentile(steps, 0.99);
        state.counters["rate"] = slope;
    }
    AudioDevice::close();
}
BENCHMARK(BM_SongClockOnNullDevice)
    ->ArgsProduct({{60, 144, 240}, {0, 1}})
    ->ArgNames({"hz", "sampled"})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
