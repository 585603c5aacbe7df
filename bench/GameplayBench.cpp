// The gameplay screen: one frame of a song on a 2,000-note and on a 20,000-note chart of the same
// density (the frame should cost what the notes on screen cost, not what the chart holds), drawn or
// updates only; and the screen's set-up (create) of the largest shipped chart and of the 20,000-note
// chart, with every asset already decoded; and a shipped song from a cold start to its end (set-up,
// count-in, its longest frame).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

#include "app/Application.h"
#include "app/HeadlessDriver.h"
#include "assets/Assets.h"
#include "core/FlxG.h"
#include "core/Trace.h"
#include "play/PlayState.h"
#include "play/SongEnd.h"
#include "render/FlxCamera.h"
#include "rhythm/Song.h"
#include "save/FlxSave.h"
#include "settings/Highscore.h"
#include "settings/PlayerSettings.h"
#include "settings/VeskEngineData.h"
#include "shell/Paths.h"
#include "sys/AppStorage.h"
#include "sys/Thread.h"

namespace {

constexpr double notesPerSecond = 8;  // both sides together
constexpr double measuredFromMs = 30000;

// `count` notes at a steady density, the sides taking turns by section, every fourth note held.
Value steadyChart(int count) {
    const double bpm = 120, sectionMs = 16 * 125, spacingMs = 1000 / notesPerSecond;
    Value sections = Value::array();
    for (int i = 0; i < count; ++i) {
        const double time = 2000 + i * spacingMs;
        const auto section = static_cast<std::size_t>(time / sectionMs);
        while (sections.size() <= section)
            sections.push_back({{"sectionNotes", Value::array()}, {"lengthInSteps", 16}, {"bpm", bpm},
                                {"mustHitSection", sections.size() % 2 == 0}, {"changeBPM", false}, {"altAnim", false}});
        sections[section]["sectionNotes"].push_back(Value::array({time, i % 4, i % 4 == 0 ? 250.0 : 0.0}));
    }
    // The longest instrumental plays under it; needsVoices off.
    return {{"song", "Singularity"}, {"notes", sections}, {"bpm", bpm}, {"needsVoices", false}, {"speed", 2},
            {"player1", "bf"}, {"player2", "zarn"}, {"gfVersion", "gf"}, {"noteStyle", "normal"}, {"stage", "stage"},
            {"validScore", false}};
}

void prepareProgram() {
    setenv("QVT_HEADLESS", "1", 1);
    static const bool once = [] {
        TraceSink::setEcho(false);
        char folder[] = "/tmp/qvt-bench-XXXXXX";  // never the player's own save slot
        if (mkdtemp(folder)) AppStorage::setOverride(folder);
        HeadlessDriver::useManualClock();
        return true;
    }();
    (void)once;
}

// The gameplay screen of `song` as the first screen, the way the menus hand a song over.
std::shared_ptr<FlxState> songScreen(const Value& song, double startTimeMs) {
    Assets::setRootPath(QVT_ASSET_ROOT);
    for (const auto& library : Assets::defaultLibraries()) Assets::loadManifest(library);
    VeskEngineData::bindSave();
    PlayerSettings::init();
    VeskEngineData::initSave();
    FlxG::save.set("botplay", true);
    PlayState::SONG = song;
    PlayState::isStoryMode = false;
    PlayState::startTime = startTimeMs;
    return std::make_shared<PlayState>();
}

void BM_GameplayFrame(benchmark::State& state) {
    prepareProgram();
    const Value chart = steadyChart(static_cast<int>(state.range(0)));
    const bool drawn = state.range(1) != 0;
    Application app;
    app.loopbackAudio = true;
    HeadlessDriver::bootEngineGame(app, {}, [&] { return songScreen(chart, measuredFromMs); });
    const auto play = std::dynamic_pointer_cast<PlayState>(FlxG::state);
    if (!drawn) {
        play->visible = false;
        play->camGame->visible = play->camHUD->visible = false;
    }
    for (int i = 0; i < 300; ++i) HeadlessDriver::step(app, 1.0 / 60);  // count-in, then a second of song
    for (auto _ : state) {
        HeadlessDriver::step(app, 1.0 / 60);
        if (drawn) benchmark::DoNotOptimize(HeadlessDriver::readPicture(app).argb(0, 0));
    }
    state.counters["liveNotes"] = play->notes->length();
    state.counters["misses"] = PlayState::misses;
}

// create() of a fresh screen while another one of the same chart is current: every picture, sound
// and atlas it asks for is cached.
void BM_GameplaySetUp(benchmark::State& state, const std::string& title, int difficulty, int steadyNotes) {
    prepareProgram();
    Assets::setRootPath(QVT_ASSET_ROOT);
    for (const auto& library : Assets::defaultLibraries()) Assets::loadManifest(library);
    const Value chart = steadyNotes > 0
                            ? steadyChart(steadyNotes)
                            : Song::loadFromJson(Highscore::formatSong(SongEnd::scoreKey(title), difficulty), title);
    Application app;
    app.loopbackAudio = true;
    HeadlessDriver::bootEngineGame(app, {}, [&] { return songScreen(chart, 0); });
    HeadlessDriver::step(app, 1.0 / 60);
    std::size_t notes = 0;
    for (auto _ : state) {
        PlayState::SONG = chart;
        auto play = std::make_shared<PlayState>();
        play->create();
        notes = play->unspawnNotes.size();
        state.PauseTiming();
        play->destroy();
        play.reset();
        state.ResumeTiming();
    }
    state.counters["notes"] = static_cast<double>(notes);
}

double nowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The main thread's own CPU time (ms): unlike the wall clock, it leaves out the time a busy machine
// gives other processes, and still counts a decode the main thread does itself.
double mainThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

struct FrameCost {
    double wallMs = 0, cpuMs = 0;
};

// One frame on the real clock. Loaders are waited for first, untimed: in the game they work beside
// the main thread, which keeps drawing frames meanwhile.
FrameCost timedStep(Application& app) {
    Thread::waitForLoaders();
    const double startMs = nowMs(), startCpuMs = mainThreadCpuMs();
    HeadlessDriver::step(app, 1.0 / 60);
    return {nowMs() - startMs, mainThreadCpuMs() - startCpuMs};
}

// A shipped song in bot play with nothing decoded yet, switched to from an empty screen and played to
// its end, the scene not drawn: the longest frame of its set-up (the main thread held while the screen
// is made), the time until its count-in starts, and its longest and mean frame from the count-in to
// the last frame before the results, on the wall clock and in the main thread's CPU time.
void BM_SongColdStartToEnd(benchmark::State& state, const std::string& title) {
    prepareProgram();
    Assets::setRootPath(QVT_ASSET_ROOT);
    for (const auto& library : Assets::defaultLibraries()) Assets::loadManifest(library);
    double setUpFrameMs = 0, setUpFrameCpuMs = 0, countInMs = 0, worstSongFrameMs = 0, worstSongFrameCpuMs = 0,
           meanSongFrameMs = 0;
    for (auto _ : state) {
        Assets::cache.clear();
        Application app;
        app.loopbackAudio = true;
        HeadlessDriver::bootEngineGame(app, {}, [] { return std::make_shared<FlxState>(); });
        HeadlessDriver::step(app, 1.0 / 60);
        const Value chart = Song::loadFromJson(Highscore::formatSong(SongEnd::scoreKey(title), 1), title);
        const double switchedAtMs = nowMs();
        FlxG::switchState(songScreen(chart, 0));
        std::shared_ptr<PlayState> play;
        setUpFrameMs = setUpFrameCpuMs = 0;
        while (!play || !play->startedCountdown) {
            const FrameCost frame = timedStep(app);
            setUpFrameMs = std::max(setUpFrameMs, frame.wallMs);
            setUpFrameCpuMs = std::max(setUpFrameCpuMs, frame.cpuMs);
            play = std::dynamic_pointer_cast<PlayState>(FlxG::state);
        }
        countInMs = nowMs() - switchedAtMs;
        play->visible = false;
        play->camGame->visible = play->camHUD->visible = false;
        worstSongFrameMs = worstSongFrameCpuMs = 0;
        double totalMs = 0;
        int frames = 0;
        for (; frames < 60 * 600; ++frames) {
            const FrameCost frame = timedStep(app);
            if (play->subState()) break;  // the frame that ended the song made the results screen
            worstSongFrameMs = std::max(worstSongFrameMs, frame.wallMs);
            worstSongFrameCpuMs = std::max(worstSongFrameCpuMs, frame.cpuMs);
            totalMs += frame.wallMs;
        }
        meanSongFrameMs = frames > 0 ? totalMs / frames : 0;
    }
    state.counters["setUpFrameMs"] = setUpFrameMs;
    state.counters["setUpFrameCpuMs"] = setUpFrameCpuMs;
    state.counters["countInMs"] = countInMs;
    state.counters["worstSongFrameMs"] = worstSongFrameMs;
    state.counters["worstSongFrameCpuMs"] = worstSongFrameCpuMs;
    state.counters["meanSongFrameMs"] = meanSongFrameMs;
}

}  // namespace

BENCHMARK_CAPTURE(BM_SongColdStartToEnd, gravity, std::string("Gravity"))->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_SongColdStartToEnd, eventHorizon, std::string("Event Horizon"))->Iterations(1)->Unit(benchmark::kSecond);

BENCHMARK(BM_GameplayFrame)
    ->ArgsProduct({{2000, 20000}, {0, 1}})
    ->ArgNames({"notes", "drawn"})
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GameplaySetUp, largestShippedChart, std::string("Singularity"), 2, 0)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GameplaySetUp, steady20000Notes, std::string(), 0, 20000)->Unit(benchmark::kMillisecond);
