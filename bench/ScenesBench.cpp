// Building the story scenes with their assets already cached: each dialogue skin (the box as the
// gameplay screen constructs it) and each cutscene and ending screen (constructed and created).
// The goal is under 16 ms each, so building one never costs a visible frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "app/Application.h"
#include "app/HeadlessDriver.h"
#include "assets/Assets.h"
#include "core/FlxG.h"
#include "core/Trace.h"
#include "play/PlayState.h"
#include "render/FlxCameraFrontEnd.h"
#include "scenes/Cutscene1SubState.h"
#include "scenes/Cutscene2SubState.h"
#include "scenes/Cutscene3SubState.h"
#include "scenes/DialogueBox.h"
#include "scenes/EndTrueSubState.h"
#include "scenes/EndWeekSubState.h"
#include "settings/PlayerSettings.h"
#include "shell/Paths.h"
#include "sound/FlxSoundFrontEnd.h"
#include "tween/FlxTimer.h"
#include "tween/FlxTimerManager.h"
#include "tween/FlxTween.h"
#include "tween/FlxTweenManager.h"

namespace {

using Build = std::function<std::shared_ptr<FlxBasic>()>;

// Whatever a build left running goes, as a screen switch would clear it.
void clearAfter(const std::shared_ptr<FlxBasic>& built) {
    // Destroyed first, while the managers, sounds and cameras it may use are still as the build
    // left them; the shared sweeps follow.
    built->destroy();
    FlxTimer::globalManager->clear();
    FlxTween::globalManager->clear();
    FlxG::sound.destroyNonPersistent();
    // The music pointer is tested because it can be null, for example when no build has started
    // any music.
    if (FlxG::sound.music) FlxG::sound.music->stop();
    FlxG::cameras.reset();
}

// Build takes no arguments, so song and level reach the scene through static state set before the
// first build. That is how the five box cases share one box() and differ only in these two
// strings.
void BM_BuildScene(benchmark::State& state, const std::string& song, const std::string& level, Build build) {
    setenv("QVT_HEADLESS", "1", 1);
    // Only the variable's presence counts: QVT_BENCH_TRACE=0 turns the echo on too.
    TraceSink::setEcho(std::getenv("QVT_BENCH_TRACE") != nullptr);
    Application app;
    Assets::setRootPath(QVT_ASSET_ROOT);
    HeadlessDriver::bootEngineGame(app, {}, [] { return std::make_shared<FlxState>(); });
    // Every case loads both weeks' manifests, whatever its level; setCurrentLevel then names the
    // week in use.
    for (const char* library : {"default", "shared", "week1", "week6"}) Assets::loadManifest(library);
    Paths::setCurrentLevel(level);
    PlayerSettings::init();
    // A fresh object each run, so no field of an earlier case's song remains.
    PlayState::SONG = Value::object();
    PlayState::SONG["song"] = song;

    // Needed on every call, since the library may call this function several times to settle the
    // iteration count and each call ends by unloading the assets.
    clearAfter(build());  // the first build decodes and caches the assets
    for (auto _ : state) {
        auto built = build();
        // Teardown stays off the clock but runs every iteration, so timers, tweens and sounds
        // don't pile up and slow later builds.
        state.PauseTiming();
        clearAfter(built);
        state.ResumeTiming();
    }
    // Undoes the static setup while app still exists; app is destroyed when the function returns.
    PlayerSettings::reset();
    Assets::unloadAll();
}

// Construction only: create() is not called here, unlike in screen().
std::shared_ptr<FlxBasic> box() { return std::make_shared<DialogueBox>(false, std::vector<std::string>{":z1:Hi."}); }

template <class Screen>
std::shared_ptr<FlxBasic> screen() {
    // Kept as the concrete type for the create() call, then returned as the base pointer Build
    // expects. Screen needs a default constructor.
    auto built = std::make_shared<Screen>();
    built->create();
    return built;
}

}  // namespace

BENCHMARK_CAPTURE(BM_BuildScene, space_box, std::string("Asteroids"), std::string("week1"), box)
    ->Unit(benchmark::kMillisecond);
// Same level and builder as the case above; only the song differs.
BENCHMARK_CAPTURE(BM_BuildScene, space_box_singularity, std::string("Singularity"), std::string("week1"), box)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BuildScene, pixel_box_senpai, std::string("Senpai"), std::string("week6"), box)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BuildScene, pixel_box_roses, std::string("Roses"), std::string("week6"), box)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BuildScene, pixel_box_thorns, std::string("Thorns"), std::string("week6"), box)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BuildScene, cutscene1, std::string("Asteroids"), std::string("week1"), screen<Cutscene1SubState>)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BuildScene, cutscene2, std::string("Ultraviolet"), std::string("week1"), screen<Cutscene2SubState>)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BuildScene, cutscene3, std::string("Singularity"), std::string("week1"), screen<Cutscene3SubState>)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BuildScene, end_week, std::string("Event Horizon"), std::string("week1"), screen<EndWeekSubState>)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BuildScene, end_true, std::string("Singularity"), std::string("week1"), screen<EndTrueSubState>)
    ->Unit(benchmark::kMillisecond);
