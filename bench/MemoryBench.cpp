// Memory that follows what is shown: resident memory at the title, then after 20 switches between
// the title and the main menu (goal: flat), and what re-entering a screen costs. The whole program
// runs headless from its own entry, as qvt-screenshot runs it.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include "app/Application.h"
#include "app/HeadlessDriver.h"
#include "core/FlxG.h"
#include "menus/MainMenuState.h"
#include "menus/TitleState.h"
#include "shell/ApplicationMain.h"
#include "sys/AppStorage.h"

namespace {
double residentMiB() {
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

// Runs the program headless and hands the running application to body once the title shows.
void atTheTitle(benchmark::State& state, const std::function<void(Application&)>& body) {
    setenv("QVT_HEADLESS", "1", 1);
    const std::string user = std::filesystem::temp_directory_path() / ("qvt-memory-bench-" + std::to_string(getpid()));
    AppStorage::setOverride(user + "/");
    Application::loopOverride = [&](Application& app) {
        for (int i = 0; i < 600 && !std::dynamic_pointer_cast<TitleState>(FlxG::state); ++i)
            HeadlessDriver::step(app, 1.0 / 60);
        if (!std::dynamic_pointer_cast<TitleState>(FlxG::state)) {
            state.SkipWithError("the title never showed (run from the build folder)");
            return 1;
        }
        HeadlessDriver::step(app, 1.0 / 60);
        body(app);
        return 0;
    };
    std::string program = "bench";
    char* argv[] = {program.data(), nullptr};
    ApplicationMain::run(1, argv);
    Application::loopOverride = nullptr;
    AppStorage::setOverride("");
    std::filesystem::remove_all(user);
}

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
