// Sound costs: decoding a generated song at start-up, and reading the heard position each frame.
#include <benchmark/benchmark.h>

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
