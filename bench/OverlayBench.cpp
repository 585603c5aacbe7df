// Opening the overlays over a song headless, with their assets already cached: the pause menu, the
// game-over screen and the results screen with a 2,000-entry replay (with the two copies of its
// timing graph). Each opening is closed again outside the timing.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>

#include "app/Application.h"
#include "app/HeadlessDriver.h"
#include "assets/Assets.h"
#include "core/FlxG.h"
#include "core/FlxSubState.h"
#include "json/Json.h"
#include "play/PlayState.h"
#include "rhythm/Replay.h"
#include "scenes/GameOverSubstate.h"
#include "scenes/OFLSprite.h"
#include "scenes/PauseSubState.h"
#include "scenes/ResultsScreen.h"
#include "settings/PlayerSettings.h"
#include "settings/VeskEngineData.h"
#include "shell/Paths.h"
#include "sound/FlxSoundFrontEnd.h"

namespace {
struct SongStandIn : FlxState {};

// The engine with the game's libraries and settings, and the statics a finished free-play song leaves.
void bootSong(Application& app) {
    setenv("QVT_HEADLESS", "1", 1);
    Assets::setRootPath(QVT_ASSET_ROOT);
    HeadlessDriver::bootEngineGame(app, {}, [] { return std::make_shared<SongStandIn>(); });
    for (const char* library : {"default", "shared", "songs", "tutorial"}) Assets::loadManifest(library);
    Paths::setCurrentLevel("tutorial");
    PlayerSettings::init();
    VeskEngineData::initSave();
    PlayState::SONG = Json::parse(R"({"song": "Tutorial", "player1": "bf"})");
    PlayState::instance = std::make_shared<PlayState>();
    PlayState::instance->songScore = 123456;
    PlayState::instance->accuracy = 93.21;
    FlxG::sound.playMusic(Paths::inst("Tutorial"), 1, false);
    FlxG::sound.music->stop();

    Value notes = Value::array(), judgements = Value::array();
    const char* names[] = {"sick", "good", "bad", "shit", "miss"};
    const double songMs = FlxG::sound.music->length();
    for (int i = 0; i < 2000; ++i) {
        notes.push_back(Value::array({songMs * i / 2000, i % 7 ? 0 : -1, i % 4, (i * 37) % 300 - 150}));
        judgements.push_back(names[i % 5]);
    }
    PlayState::rep = std::make_shared<Replay>("bench.veskReplay");
    PlayState::rep->replay = Json::parse(R"({"sf": 10, "songName": "Tutorial"})");
    PlayState::rep->replay["songNotes"] = notes;
    PlayState::rep->replay["songJudgements"] = judgements;
    HeadlessDriver::step(app, 1.0 / 60);
}

// Times what opening an overlay costs besides drawing: it is built and created as the engine opens
// it, runs its first update, then `settle` (the results screen's two graph copies, which the engine
// runs in the next two frames). It is closed again untimed; the first opening (untimed) fills the caches.
void benchOpening(benchmark::State& state, const std::function<std::shared_ptr<FlxSubState>()>& make,
                  const std::function<void(FlxSubState&)>& settle = {}) {
    Application app;
    bootSong(app);
    auto open = [&] {
        auto overlay = make();
        FlxG::state->openSubState(overlay);
        FlxG::state->resetSubState();
        overlay->update(1.0 / 60);
        if (settle) settle(*overlay);
    };
    auto close = [&] {
        FlxG::state->closeSubState();
        HeadlessDriver::step(app, 1.0 / 60);
    };
    open();
    close();
    for (auto _ : state) {
        open();
        state.PauseTiming();
        close();
        state.ResumeTiming();
    }
}

void BM_OpenPauseMenu(benchmark::State& state) {
    benchOpening(state, [] { return std::make_shared<PauseSubState>(770, 450); });
}

void BM_OpenGameOver(benchmark::State& state) {
    benchOpening(state, [] { return std::make_shared<GameOverSubstate>(700, 350); });
}

void BM_OpenResultsWith2000Entries(benchmark::State& state) {
    benchOpening(state, [] { return std::make_shared<ResultsScreen>(); }, [](FlxSubState& overlay) {
        auto& copy = *static_cast<ResultsScreen&>(overlay).graphSprite;
        copy.update(0);
        copy.update(0);
    });
}

// For comparison: a whole frame (update and draw) with the results screen open, its copies done.
void BM_FrameWithResultsOpen(benchmark::State& state) {
    Application app;
    bootSong(app);
    FlxG::state->openSubState(std::make_shared<ResultsScreen>());
    for (int i = 0; i < 60; ++i) HeadlessDriver::step(app, 1.0 / 60);
    for (auto _ : state) {
        HeadlessDriver::step(app, 1.0 / 60);
        benchmark::DoNotOptimize(HeadlessDriver::readPicture(app).argb(0, 0));  // waits for the rasteriser
    }
}
}  // namespace

BENCHMARK(BM_OpenPauseMenu)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenGameOver)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenResultsWith2000Entries)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameWithResultsOpen)->Unit(benchmark::kMillisecond);
