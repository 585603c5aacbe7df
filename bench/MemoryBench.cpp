// Memory that follows what is shown: resident memory at the title, while it sits there for a minute of
// drawn frames and after 20 switches between the title and the main menu (goal: flat), back in the
// menus after a song, and what re-entering a screen costs. The whole program runs headless from its
// own entry, as qvt-screenshot runs it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>

#include "HeadlessProgram.h"
#include "app/Application.h"
#include "app/HeadlessDriver.h"
#include "core/FlxG.h"
#include "input/FlxKey.h"
#include "menus/FreeplayState.h"
#include "menus/MainMenuState.h"
#include "menus/TitleState.h"
#include "play/PlayState.h"
#include "save/FlxSave.h"
#include "scenes/ResultsScreen.h"
#include "sound/Sound.h"

namespace {
using HeadlessProgram::atTheTitle;
using HeadlessProgram::residentMiB;

double deviceAudioMiB() { return Sound::bufferedBytes() / double(1 << 20); }

template <class Screen>
void switchTo(Application& app) {
    FlxG::switchState(std::make_shared<Screen>());
    for (int i = 0; i < 3; ++i) HeadlessDriver::step(app, 1.0 / 60);
}
}  // namespace

static void BM_MemoryAcrossScreenSwitches(benchmark::State& state) {
    for (auto _ : state) {
        atTheTitle(state, [&](Application& app) {
            state.counters["title_MiB"] = residentMiB();
            for (int i = 0; i < 10; ++i) {
                switchTo<MainMenuState>(app);
                switchTo<TitleState>(app);
                if (i == 0) state.counters["after_2_switches_MiB"] = residentMiB();
            }
            state.counters["after_20_switches_MiB"] = residentMiB();
        });
    }
}
BENCHMARK(BM_MemoryAcrossScreenSwitches)->Iterations(1)->Unit(benchmark::kMillisecond);

// One switch into the main menu and back, each with its first frame: what re-entering costs once
// both screens have been shown before.
static void BM_ScreenReEntry(benchmark::State& state) {
    atTheTitle(state, [&](Application& app) {
        switchTo<MainMenuState>(app);
        switchTo<TitleState>(app);
        for (auto _ : state) {
            FlxG::switchState(std::make_shared<MainMenuState>());
            HeadlessDriver::step(app, 1.0 / 60);
            FlxG::switchState(std::make_shared<TitleState>());
            HeadlessDriver::step(app, 1.0 / 60);
        }
    });
}
BENCHMARK(BM_ScreenReEntry)->Unit(benchmark::kMillisecond);

// Sitting on the title for 3,600 drawn frames: the resident size every 300 frames; its range (the
// largest minus the smallest reading) should stay within 5 MiB whatever the renderer queues.
static void BM_ResidentSittingOnTheTitle(benchmark::State& state) {
    for (auto _ : state) {
        atTheTitle(state, [&](Application& app) {
            double lowest = residentMiB(), highest = lowest;
            state.counters["title_start_MiB"] = lowest;
            for (int frame = 1; frame <= 3600; ++frame) {
                HeadlessDriver::step(app, 1.0 / 60);
                if (frame % 300 != 0) continue;
                const double now = residentMiB();
                lowest = std::min(lowest, now);
                highest = std::max(highest, now);
            }
            state.counters["title_end_MiB"] = residentMiB();
            state.counters["range_MiB"] = highest - lowest;
        });
    }
}
BENCHMARK(BM_ResidentSittingOnTheTitle)->Iterations(1)->Unit(benchmark::kMillisecond);

// The title, then the shortest song picked in free play and bot-played to its end, drawn, then the
// free-play list again: its resident size should come back within 20 MiB of the title's (the list's
// own size before the song is shown beside it, and the device's share of each: the songs' audio cached
// at start-up moves there when played and stays for the whole run).
static void BM_ResidentBackInTheMenusAfterASong(benchmark::State& state) {
    for (auto _ : state) {
        atTheTitle(state, [&](Application& app) {
            for (int i = 0; i < 300; ++i) HeadlessDriver::step(app, 1.0 / 60);
            const double titleMiB = residentMiB();
            state.counters["title_audio_MiB"] = deviceAudioMiB();
            if (!HeadlessProgram::freeplayOn(state, app, "Tutorial")) return;
            for (int i = 0; i < 300; ++i) HeadlessDriver::step(app, 1.0 / 60);
            state.counters["menus_before_song_MiB"] = residentMiB();
            state.counters["menus_before_song_audio_MiB"] = deviceAudioMiB();
            HeadlessProgram::press(app, FlxKey::ENTER);
            double songPeakMiB = 0;
            bool played = false;
            for (int frame = 0; frame < 60 * 600; ++frame) {
                HeadlessDriver::step(app, 1.0 / 60);
                songPeakMiB = std::max(songPeakMiB, residentMiB());
                const auto play = std::dynamic_pointer_cast<PlayState>(FlxG::state);
                if (play && std::dynamic_pointer_cast<ResultsScreen>(play->subState())) break;  // the song ended
                if (played && !play) break;
                played = played || play != nullptr;
            }
            if (!played) return state.SkipWithError("the song never started");
            FlxG::switchState(std::make_shared<FreeplayState>());
            for (int i = 0; i < 300; ++i) HeadlessDriver::step(app, 1.0 / 60);
            state.counters["title_MiB"] = titleMiB;
            state.counters["song_peak_MiB"] = songPeakMiB;
            state.counters["menus_after_song_MiB"] = residentMiB();
            state.counters["menus_after_song_audio_MiB"] = deviceAudioMiB();
            state.counters["over_title_MiB"] = residentMiB() - titleMiB;
        });
    }
}
BENCHMARK(BM_ResidentBackInTheMenusAfterASong)->Iterations(1)->Unit(benchmark::kMillisecond);
