// The headless program runner shared by the benchmarks.
#include "HeadlessProgram.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

#include "app/Application.h"
#include "app/HeadlessDriver.h"
#include "assets/Assets.h"
#include "core/FlxG.h"
#include "core/FlxState.h"
#include "core/FlxTransitionableState.h"
#include "core/MonotonicClock.h"
#include "input/InputSystem.h"
#include "menus/FreeplayState.h"
#include "menus/TitleState.h"
#include "save/FlxSave.h"
#include "settings/PlayerSettings.h"
#include "settings/VeskEngineData.h"
#include "shell/ApplicationMain.h"
#include "shell/ManifestResources.h"
#include "sys/AppStorage.h"

namespace HeadlessProgram {
namespace {
// Seconds and nanoseconds are joined into fractional milliseconds: 2 s and 500,000,000 ns give
// 2500.
double clockMs(clockid_t id) {
    timespec now{};
    clock_gettime(id, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}
}  // namespace

double residentMiB() {
    // statm counts in pages, and the resident size is its second field, so the first is read only
    // to get past it. A file that cannot be opened or parsed gives 0.
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    // Pages to bytes to MiB: with 4096-byte pages, 25,600 resident pages give 100.
    return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

double processCpuMs() { return clockMs(CLOCK_PROCESS_CPUTIME_ID); }
double threadCpuMs() { return clockMs(CLOCK_THREAD_CPUTIME_ID); }
double nowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void run(benchmark::State& state, const std::function<bool()>& screenReached,
         const std::function<void(Application&)>& body) {
    setenv("QVT_HEADLESS", "1", 1);
    static int runs = 0;
    // The process id keeps benchmarks running side by side apart, and the counter separates the
    // runs within one process, so no run starts from another's saves.
    const std::string user = std::filesystem::temp_directory_path() /
                             ("qvt-program-bench-" + std::to_string(getpid()) + "-" + std::to_string(runs++));
    AppStorage::setOverride(user + "/");
    // The loop captures this call's locals by reference, so it is valid only until run() returns
    // and is cleared below for that reason.
    Application::loopOverride = [&](Application& app) {
        // The screen is checked before each step, so one already showing costs no frame; 600 steps
        // of 1/60 s are ten seconds of program time. The check after the loop also catches a
        // screen that appeared on the last step.
        for (int i = 0; i < 600 && !screenReached(); ++i) HeadlessDriver::step(app, 1.0 / 60);
        if (!screenReached()) {
            state.SkipWithError("the screen never showed (run from the build folder)");
            return 1;
        }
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

void atTheTitle(benchmark::State& state, const std::function<void(Application&)>& body) {
    // The cast gives null for any other screen, and also while there is no state yet, so it can be
    // asked from the first frame.
    run(state, [] { return std::dynamic_pointer_cast<TitleState>(FlxG::state) != nullptr; },
        [&](Application& app) {
            HeadlessDriver::step(app, 1.0 / 60);
            body(app);
        });
}

// Each half of the key press gets its own step, so a call moves the program on by two frames.
void press(Application& app, int keyCode) {
    InputSystem::injectKey(keyCode, true, MonotonicClock::nowMs());
    HeadlessDriver::step(app, 1.0 / 60);
    InputSystem::injectKey(keyCode, false, MonotonicClock::nowMs());
    HeadlessDriver::step(app, 1.0 / 60);
}

void bootScreen(Application& app, const std::string& userFolder, const std::function<std::shared_ptr<FlxState>()>& makeScreen) {
    setenv("QVT_HEADLESS", "1", 1);
    std::filesystem::create_directories(userFolder);
    AppStorage::setOverride(userFolder);
    Assets::setRootPath(QVT_ASSET_ROOT);
    // makeScreen comes last, so the screen is built with the manifests loaded and the save bound
    // to userFolder. Unlike run(), nothing here deletes that folder afterwards.
    HeadlessDriver::bootEngineGame(app, {}, [&] {
        for (const auto& library : ManifestResources::libraries()) Assets::loadManifest(library.name);
        VeskEngineData::bindSave();
        PlayerSettings::init();
        VeskEngineData::initSave();
        return makeScreen();
    });
}

std::shared_ptr<FreeplayState> freeplayOn(benchmark::State& state, Application& app, const std::string& title) {
    FlxG::save.set("botplay", true);
    FlxTransitionableState::skipNextTransOut = true;  // the list at once, not after the title's fade
    FlxG::switchState(std::make_shared<FreeplayState>());
    for (int i = 0; i < 30; ++i) HeadlessDriver::step(app, 1.0 / 60);
    const auto list = std::dynamic_pointer_cast<FreeplayState>(FlxG::state);
    if (!list) {
        state.SkipWithError("the free-play list did not open");
        return nullptr;
    }
    // changeSelection takes a distance, not an index: from entry 2 to entry 5 it gets 3. A title
    // not in the list leaves the selection where it was, and the list is still returned.
    for (std::size_t i = 0; i < FreeplayState::songs.size(); ++i)
        if (FreeplayState::songs[i].songName == title) list->changeSelection(int(i) - FreeplayState::curSelected);
    return list;
}
}  // namespace HeadlessProgram
