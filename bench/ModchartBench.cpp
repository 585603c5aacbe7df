// The script host on a running song (the JIT is always off in script states): one frame's exchange
// with a script whose update moves, turns and fades 100 script sprites (300 host calls), timed as the
// screen makes it (variables written, "update", variables read); and building the host (a new Lua
// state, the script run, the globals and 104 functions published).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/Application.h"
#include "app/HeadlessDriver.h"
#include "assets/Assets.h"
#include "core/FlxG.h"
#include "core/Trace.h"
#include "modchart/ModchartState.h"
#include "play/PlayState.h"
#include "play/SongEnd.h"
#include "BenchStats.h"
#include "render/FlxCamera.h"
#include "rhythm/Song.h"
#include "save/FlxSave.h"
#include "settings/Highscore.h"
#include "settings/PlayerSettings.h"
#include "settings/VeskEngineData.h"
#include "support/FolderMirror.h"
#include "sys/AppStorage.h"

namespace {

// Has to equal count in the script below: the frame benchmark skips with an error unless exactly
// this many Lua sprites exist, and its hostCalls counter is worked out from it.
constexpr int spriteCount = 100;

// start makes dot1 to dot100, and update finds them again by the same built names, three setter
// calls for each. songPos is rewritten by the benchmark before each update; crochet is left as the
// host published it.
const char* kScript = R"(
local count = 100
function start()
  for i = 1, count do makeSprite('dot', 'dot' .. i, false) end
end
function update(elapsed)
  local beat = songPos / crochet
  for i = 1, count do
    local id = 'dot' .. i
    setActorX(640 + 500 * math.sin(beat + i), id)
    setActorAngle(beat * 90 + i, id)
    setActorAlpha(0.5 + 0.5 * math.cos(beat + i), id)
  end
end
)";

// A game folder leading to the build's assets, with the script and its image in tutorial's data folder.
std::string scriptedGameFolder() {
    namespace fs = std::filesystem;
    // Built on the first call and kept in a static, so both benchmarks share one folder and the
    // assets are laid out once per process.
    static const std::string folder = [] {
        // A writable array, because mkdtemp replaces the X's in place.
        char name[] = "/tmp/qvt-bench-modchart-XXXXXX";
        const fs::path root = mkdtemp(name);
        FolderMirror::layOutSong(QVT_ASSET_ROOT, root, "tutorial");
        // The temporary stream closes at the end of this statement, so the whole script is on disk
        // before a song looks for it.
        std::ofstream(root / "assets/data/tutorial/modchart.lua") << kScript;
        fs::copy_file(fs::path(QVT_ASSET_ROOT) / "assets/images/VeskEngineLogo.png", root / "assets/data/tutorial/dot.png");
        return root.string() + "/";
    }();
    return folder;
}

// Process-wide set-up runs once through the static; the working folder and asset root are set
// again on every call, before the caller creates its Application.
void prepare() {
    setenv("QVT_HEADLESS", "1", 1);
    static const bool once = [] {
        TraceSink::setEcho(false);
        char folder[] = "/tmp/qvt-bench-XXXXXX";
        if (mkdtemp(folder)) AppStorage::setOverride(folder);
        HeadlessDriver::useManualClock();
        return true;
    }();
    (void)once;
    const std::string root = scriptedGameFolder();
    std::filesystem::current_path(root);  // script images are read below the working folder
    Assets::setRootPath(root);
}

// Handed to the boot as the maker of the first state. The song and the other PlayState statics are
// filled in before the state is constructed, and botplay lets the song run without input.
std::shared_ptr<FlxState> scriptedSong() {
    for (const auto& library : Assets::defaultLibraries()) Assets::loadManifest(library);
    VeskEngineData::bindSave();
    PlayerSettings::init();
    VeskEngineData::initSave();
    FlxG::save.set("botplay", true);
    PlayState::SONG = Song::loadFromJson(Highscore::formatSong(SongEnd::scoreKey("Tutorial"), 1), "Tutorial");
    PlayState::isStoryMode = false;
    PlayState::startTime = 0;
    return std::make_shared<PlayState>();
}

// Real time from the steady clock, since the engine itself runs on the manual clock, which
// advances only as it is stepped.
double nowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Boots the song and steps until it plays with its host running.
std::shared_ptr<PlayState> startScriptedSong(Application& app) {
    app.loopbackAudio = true;
    HeadlessDriver::bootEngineGame(app, {}, scriptedSong);
    std::shared_ptr<PlayState> play;
    // Gives up after 2,000 steps, about 33 seconds of game time, so a song that fails to start
    // cannot hang the run. The cast gives null while another state is showing, which callers must
    // check.
    for (int i = 0; i < 2000 && !(play && play->songStarted); ++i) {
        HeadlessDriver::step(app, 1.0 / 60);
        play = std::dynamic_pointer_cast<PlayState>(FlxG::state);
    }
    return play;
}

void BM_ModchartFrameExchange(benchmark::State& state) {
    prepare();
    Application app;
    const auto play = startScriptedSong(app);
    const auto host = PlayState::luaModchart;
    if (!play || !host || !host->running() || ModchartState::luaSprites.size() != spriteCount) {
        state.SkipWithError("the scripted song did not start with its sprites");
        return;
    }
    std::vector<double> samples;
    double songPos = 0;
    for (auto _ : state) {
        const double startMs = nowMs();
        // Moves on by one 60 Hz frame, about 16.67 ms, so the script computes new positions each
        // time. The engine is not stepped inside this loop, which keeps its update and drawing out
        // of the samples.
        host->setVar("songPos", songPos += 1000.0 / 60);
        host->setVar("hudZoom", play->camHUD->zoom());
        host->setVar("cameraZoom", FlxG::camera->zoom());
        host->executeState("update", {1.0 / 60});
        for (const char* name : {"cameraAngle", "camHudAngle"}) benchmark::DoNotOptimize(host->getVar(name, "float"));
        for (const char* name : {"showOnlyStrums", "strumLine1Visible", "strumLine2Visible"})
            benchmark::DoNotOptimize(host->getVar(name, "bool"));
        samples.push_back(nowMs() - startMs);
    }
    BenchStats::report(state, "frame_ms", samples);
    // Derived from the script's three setters per sprite, 3 * 100 = 300, not counted at run time.
    state.counters["hostCalls"] = 3 * spriteCount;
}

void BM_ModchartHostBuild(benchmark::State& state) {
    prepare();
    Application app;
    const auto play = startScriptedSong(app);
    if (!play || !PlayState::luaModchart) {
        state.SkipWithError("the scripted song did not start");
        return;
    }
    std::vector<double> samples;
    for (auto _ : state) {
        const double startMs = nowMs();
        // The assignment is inside the timed span, so whatever replacing the previous host costs
        // belongs to the sample.
        PlayState::luaModchart = ModchartState::createModchartState();
        samples.push_back(nowMs() - startMs);
        // Checked after the sample is taken, so the check does not add to build_ms.
        if (!PlayState::luaModchart->running()) {
            state.SkipWithError("the host did not build");
            return;
        }
    }
    BenchStats::report(state, "build_ms", samples);
}

}  // namespace

// Fixed iteration counts give every run the same number of samples, 2,000 here and 200 below.
BENCHMARK(BM_ModchartFrameExchange)->Unit(benchmark::kMicrosecond)->Iterations(2000);
BENCHMARK(BM_ModchartHostBuild)->Unit(benchmark::kMillisecond)->Iterations(200);
