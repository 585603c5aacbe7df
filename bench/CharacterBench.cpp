// Character construction: a song's three characters (girlfriend, opponent, player) and the whole
// roster, with the images already decoded (warm) or decoded again on every build (cold), with and
// without the start-up image cache ("cacheImages").
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "assets/Assets.h"
#include "characters/Boyfriend.h"
#include "characters/Character.h"
#include "core/FlxG.h"
#include "core/Trace.h"
#include "display/BitmapData.h"
#include "display/FlxBitmapFrontEnd.h"
#include "display/FlxGraphic.h"
#include "save/FlxSave.h"
#include "shell/Caching.h"
#include "shell/Paths.h"
#include "sys/FileSystem.h"
#include "sys/StringTools.h"

namespace {

const std::vector<std::string> roster = Character::rosterKeys();

const std::string charactersFolder = "assets/shared/images/characters/";

// What the start-up caching screen does with "cacheImages" on: every character image decoded once.
void fillImageCache() {
    if (!Caching::bitmapData.empty()) return;
    for (const auto& name : FileSystem::readDirectory(std::string(QVT_ASSET_ROOT) + charactersFolder)) {
        if (!StringTools::endsWith(name, ".png")) continue;
        auto graphic = FlxGraphic::fromBitmapData(BitmapData::fromFile(QVT_ASSET_ROOT + charactersFolder + name), false);
        graphic->persist = true;
        Caching::bitmapData[name.substr(0, name.size() - 4)] = graphic;
    }
}

void setUp(bool cacheImages) {
    static const bool once = [] {
        TraceSink::setEcho(false);
        Assets::setRootPath(QVT_ASSET_ROOT);
        for (const char* library : {"default", "shared", "week4", "week6"}) Assets::loadManifest(library);
        Paths::setCurrentLevel("week1");
        return true;
    }();
    (void)once;
    FlxG::save.data = Value::object();
    FlxG::save.data["cacheImages"] = cacheImages;
    if (cacheImages) fillImageCache();
}

void dropDecodedImages() {
    FlxG::bitmap.clearCache();
    Assets::cache.clear();
}

void buildSong() {
    auto gf = std::make_shared<Character>(400, 130, "gf");
    auto dad = std::make_shared<Character>(100, 100, "zarn");
    auto bf = std::make_shared<Boyfriend>(770, 450, "bf");
    benchmark::DoNotOptimize(gf);
    benchmark::DoNotOptimize(dad);
    benchmark::DoNotOptimize(bf);
}

// One iteration = "gf", "zarn" and "bf" built; arg 0: cacheImages, arg 1: images decoded again (cold).
void BM_SongCharacters(benchmark::State& state) {
    const bool cacheImages = state.range(0) != 0, cold = state.range(1) != 0;
    setUp(cacheImages);
    dropDecodedImages();
    buildSong();  // warm-up: the decoded images stay unless cold
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            dropDecodedImages();
            state.ResumeTiming();
        }
        buildSong();
    }
    state.SetLabel(std::string(cacheImages ? "cacheImages" : "library images") + (cold ? ", cold" : ", warm"));
}
BENCHMARK(BM_SongCharacters)->Args({0, 0})->Args({1, 0})->Args({0, 1})->Args({1, 1})->Unit(benchmark::kMillisecond);

// One iteration = every roster key built once as the opponent, images already decoded.
void BM_FullRoster(benchmark::State& state) {
    setUp(state.range(0) != 0);
    for (const auto& key : roster) Character(0, 0, key);
    for (auto _ : state)
        for (const auto& key : roster) benchmark::DoNotOptimize(std::make_shared<Character>(0, 0, key));
    state.counters["characters"] = double(roster.size());
    state.SetLabel(state.range(0) ? "cacheImages" : "library images");
}
BENCHMARK(BM_FullRoster)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
