// Sound costs: decoding a generated song at start-up, reading the heard position each frame, the song
// clock's accuracy on the null device, and the memory the songs' audio and the sound cache hold.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>
#include <utility>
#include <vector>

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include "BenchStats.h"
#include "assets/Assets.h"
#include "core/MonotonicClock.h"
#include "sound/AudioDevice.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"
#include "sound/Sound.h"
#include "sys/FileSystem.h"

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
// continuously (without feeding the clock) so that when each period was mixed is known afterwards.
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

using BenchStats::percentile;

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
                std::this_thread::yield();  // a sleep would date the sightings late on a busy machine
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

// Resident memory of the songs' audio: at the title, when the caching screen has decoded every track,
// and once every song has been played (each track then in the device). Before, a played track kept
// its decoded samples beside the device copy; now the device holds them once. Counters in MB: rss_*
// are the process's resident growth, the others what the sounds hold.
namespace {

double residentMb() {
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

std::vector<std::string> songTrackFiles() {
    std::vector<std::string> files;
    const std::string songs = std::string(QVT_ASSET_ROOT) + "assets/songs/";
    for (const auto& song : FileSystem::readDirectory(songs))
        for (const char* track : {"/Inst.ogg", "/Voices.ogg"}) files.push_back(songs + song + track);
    return files;
}

double megabytes(std::size_t bytes) { return double(bytes) / (1024.0 * 1024.0); }

}  // namespace

static void BM_SongAudioResidentMemory(benchmark::State& state) {
    if (!AudioDevice::open(AudioDevice::Mode::Null)) {
        state.SkipWithError("no null device");
        return;
    }
    for (auto _ : state) {
        const double startMb = residentMb();
        std::vector<std::shared_ptr<Sound>> sounds;
        double decodedMb = 0, audioS = 0;
        for (const auto& file : songTrackFiles()) {
            sounds.push_back(Sound::fromFile(file));
            decodedMb += megabytes(sounds.back()->residentBytes());
            audioS += sounds.back()->length() / 1000.0;
        }
        state.counters["rss_title_MB"] = residentMb() - startMb;
        double playedMb = 0;
        for (const auto& sound : sounds) {
            sound->upload();
            playedMb += megabytes(sound->residentBytes());
        }
        Sound::returnFreedMemory();  // as a preload does once its sounds are in
        state.counters["rss_all_played_MB"] = residentMb() - startMb;
        state.counters["tracks"] = double(sounds.size());
        state.counters["audio_s"] = audioS;
        state.counters["title_MB"] = decodedMb;
        state.counters["all_played_MB"] = playedMb;
        state.counters["all_played_before_MB"] = decodedMb + playedMb;  // samples kept beside the device copy
    }
    AudioDevice::close();
}
BENCHMARK(BM_SongAudioResidentMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

// Twenty switches between two screens that each load the three menu sounds: each switch drops the
// sounds nothing holds any more, so resident memory stays flat; the time is that of loading a
// screen's sounds again (decoding them, as the dropped sounds must be).
static void BM_SoundCacheAcrossSwitches(benchmark::State& state) {
    Assets::setRootPath(QVT_ASSET_ROOT);
    Assets::registerLibraryPath("default", std::string(QVT_ASSET_ROOT) + "manifest/default.json");
    if (!AudioDevice::open(AudioDevice::Mode::Null) || !Assets::loadManifest("default")) {
        state.SkipWithError("no null device or default manifest");
        return;
    }
    const std::vector<std::string> ids = {"assets/sounds/scrollMenu.ogg", "assets/sounds/confirmMenu.ogg",
                                          "assets/sounds/cancelMenu.ogg"};
    const auto enterScreen = [&] {
        for (const auto& id : ids) FlxG::sound.load(id)->play();
    };
    const auto leaveScreen = [] {
        FlxG::sound.destroyNonPersistent();
        FlxG::sound.clearUnused();
    };
    enterScreen();
    leaveScreen();
    const double firstMb = residentMb();
    double peakGrowthMb = 0;
    for (auto _ : state) {
        enterScreen();
        state.PauseTiming();
        leaveScreen();
        peakGrowthMb = std::max(peakGrowthMb, residentMb() - firstMb);
        state.ResumeTiming();
    }
    state.counters["rss_growth_MB"] = residentMb() - firstMb;
    state.counters["rss_peak_growth_MB"] = peakGrowthMb;
    Assets::cache.clear();
    AudioDevice::close();
}
BENCHMARK(BM_SoundCacheAcrossSwitches)->Iterations(20)->Unit(benchmark::kMillisecond);
