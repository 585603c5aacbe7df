// Sound costs: decoding a generated song at start-up, reading the heard position each frame, and the
// memory the songs' audio and the sound cache hold (the song clock's accuracy: SongClockBench).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include "assets/Assets.h"
#include "core/MonotonicClock.h"
#include "sound/AudioDevice.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"
#include "sound/Sound.h"
#include "sys/Sys.h"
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
        Sys::returnFreedMemory();  // as a preload does once its sounds are in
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
