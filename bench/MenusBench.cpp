// Menu screens, headless on the software renderer with every asset already cached: the work of one
// switch to each menu (the frame of the old screen's teardown, create and first update, then the frame
// that draws it first; the longer of the two reported), and the free-play list of 500 songs with the
// selection moving every frame (its switch reported).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "HeadlessProgram.h"
#include "app/Application.h"
#include "app/HeadlessDriver.h"
#include "assets/Polymod.h"
#include "core/FlxG.h"
#include "core/FlxTransitionableState.h"
#include "menus/FreeplayState.h"
#include "menus/MainMenuState.h"
#include "menus/StoryMenuState.h"
#include "menus/TitleState.h"
#include "options/OptionsMenu.h"

namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The program's set-up without its song preloading, opening on the title (which sets the transitions).
struct MenuGame {
    Application app;
    MenuGame() {
        HeadlessProgram::bootScreen(app, (fs::temp_directory_path() / "qvt-menus-bench").string(),
                                    [] { return std::make_shared<TitleState>(); });
        frame();
    }
    double frame() {  // ms, including the rasteriser finishing the picture
        const auto start = Clock::now();
        HeadlessDriver::step(app, 1.0 / 60);
        benchmark::DoNotOptimize(HeadlessDriver::readPicture(app).argb(0, 0));
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    struct Switch {
        double switchMs = 0, firstDrawMs = 0;
        double totalMs() const { return switchMs + firstDrawMs; }
    };
    // Switches at once (no exit fade): the frame that makes the new screen, then the one drawing it first.
    Switch switchTo(const std::shared_ptr<FlxState>& screen) {
        FlxTransitionableState::skipNextTransOut = true;
        FlxG::switchState(screen);
        Switch ms;
        ms.switchMs = frame();
        ms.firstDrawMs = frame();
        return ms;
    }
};

template <class Screen>
void BM_MenuSwitch(benchmark::State& state) {
    MenuGame game;
    // Visits enough to have every asset cached (the title draws one of five pictures at random).
    for (int warm = 0; warm < 12; ++warm) game.switchTo(std::make_shared<Screen>());
    double longestFrameMs = 0;
    for (auto _ : state) {
        const auto ms = game.switchTo(std::make_shared<Screen>());
        longestFrameMs = std::max({longestFrameMs, ms.switchMs, ms.firstDrawMs});
        state.SetIterationTime(ms.totalMs() / 1000);
    }
    state.counters["longest_frame_ms"] = longestFrameMs;
}
BENCHMARK(BM_MenuSwitch<TitleState>)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MenuSwitch<MainMenuState>)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MenuSwitch<StoryMenuState>)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MenuSwitch<FreeplayState>)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MenuSwitch<OptionsMenu>)->UseManualTime()->Unit(benchmark::kMillisecond);

// The title reached the usual way back, BACK on the main menu: only the title's switch is timed.
void BM_TitleFromMainMenu(benchmark::State& state) {
    MenuGame game;
    auto visitBoth = [&] {
        game.switchTo(std::make_shared<MainMenuState>());
        return game.switchTo(std::make_shared<TitleState>()).totalMs();
    };
    for (int warm = 0; warm < 12; ++warm) visitBoth();
    for (auto _ : state) state.SetIterationTime(visitBoth() / 1000);
}
BENCHMARK(BM_TitleFromMainMenu)->UseManualTime()->Unit(benchmark::kMillisecond);

// One iteration = one frame of the list with the selection moved by one song (its chart read and
// rated on first use, the preview restarted).
void BM_FreeplayScroll(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const fs::path mods = fs::temp_directory_path() / "qvt-menus-bench-mods";
    fs::create_directories(mods / "long" / "data");
    {
        static const char* const names[] = {"Tutorial:gf:0", "Asteroids:zarn:7", "Weightless:zarn:7",
                                            "Event Horizon:zarn:7", "Ultraviolet:ac-zarn:8", "Gravity:ac-zarn:8",
                                            "Singularity:ac-zarn:8"};
        std::ofstream list(mods / "long" / "data" / "freeplaySonglist.txt");
        for (int i = 0; i < count; ++i) list << names[i % 7] << (i + 1 < count ? "\n" : "");
    }
    MenuGame game;
    Polymod::init({mods.string(), {"long"}});
    game.switchTo(std::make_shared<FreeplayState>());  // the songs' previews decoded once
    auto list = std::make_shared<FreeplayState>();
    const auto opening = game.switchTo(list);
    double worst = 0;
    for (auto _ : state) {
        list->changeSelection(1);
        const double ms = game.frame();
        worst = std::max(worst, ms);
        state.SetIterationTime(ms / 1000);
    }
    state.counters["songs"] = static_cast<double>(FreeplayState::songs.size());
    state.counters["switch_frame_ms"] = opening.switchMs;
    state.counters["first_draw_ms"] = opening.firstDrawMs;
    state.counters["worst_frame_ms"] = worst;
    Polymod::clear();
}
BENCHMARK(BM_FreeplayScroll)->Arg(500)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(500);
}  // namespace
