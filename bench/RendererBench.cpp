// Per-frame cost of the batched renderer: N atlas sprites (two frames, rotated) drawn (0: the bare frame)
// through one camera headless, whole frames stepped on the manual clock.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "app/Application.h"
#include "app/HeadlessDriver.h"
#include "display/BitmapData.h"
#include "display/FlxSprite.h"

namespace {
struct SpriteField : FlxState {
    explicit SpriteField(int count) : count(count) {}
    int count;
    void create() override {
        auto atlas = std::make_shared<BitmapData>(64, 32, true, 0xFFFF0000u);
        atlas->fillRect(32, 0, 32, 32, 0xFF00FF00u);
        for (int i = 0; i < count; ++i) {
            auto sprite = std::make_shared<FlxSprite>((i * 37) % 1240, (i * 53) % 680);
            sprite->loadGraphic(atlas, true, 32, 32);
            sprite->animation.add("show", {i % 2});
            sprite->animation.play("show");
            sprite->angle = i % 360;
            add(sprite);
        }
    }
};

void BM_RendererFrame(benchmark::State& state) {
    setenv("QVT_HEADLESS", "1", 1);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    const int count = static_cast<int>(state.range(0));
    Application app;
    HeadlessDriver::bootEngineGame(app, {}, [count] { return std::make_shared<SpriteField>(count); });
    HeadlessDriver::step(app, 1.0 / 60);  // uploads the atlas, builds the programs
    for (auto _ : state) HeadlessDriver::step(app, 1.0 / 60);
    state.counters["drawCalls"] = app.lastFrameDrawCalls();
    state.SetItemsProcessed(state.iterations() * count);
}
}  // namespace

BENCHMARK(BM_RendererFrame)->Arg(0)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
