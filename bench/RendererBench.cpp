// Per-frame cost of the batched renderer: N atlas sprites (two frames, rotated) drawn (0: the bare frame)
// through one camera headless, whole frames stepped on the manual clock. hudCamera 1 adds a transparent
// camera on top (the gameplay layout), so the main camera goes through its own picture. Each frame
// reads a pixel back, so the time includes the rasteriser finishing the frame (as a swap would).
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "app/Application.h"
#include "app/HeadlessDriver.h"
#include "core/FlxG.h"
#include "render/FlxCamera.h"
#include "render/FlxCameraFrontEnd.h"
#include "display/BitmapData.h"
#include "display/FlxSprite.h"

namespace {
struct SpriteField : FlxState {
    SpriteField(int count, bool hudCamera) : count(count), hudCamera(hudCamera) {}
    int count;
    bool hudCamera;
    void create() override {
        if (hudCamera) FlxG::cameras.add(std::make_shared<FlxCamera>())->bgColor = 0;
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
    const int count = static_cast<int>(state.range(0));
    const bool hudCamera = state.range(1) != 0;
    Application app;
    HeadlessDriver::bootEngineGame(app, {}, [=] { return std::make_shared<SpriteField>(count, hudCamera); });
    HeadlessDriver::step(app, 1.0 / 60);  // uploads the atlas, builds the programs
    for (auto _ : state) {
        HeadlessDriver::step(app, 1.0 / 60);
        benchmark::DoNotOptimize(HeadlessDriver::readPicture(app).argb(0, 0));  // waits for the rasteriser
    }
    state.counters["drawCalls"] = app.lastFrameDrawCalls();
    state.SetItemsProcessed(state.iterations() * count);
}
}  // namespace

BENCHMARK(BM_RendererFrame)
    ->ArgsProduct({{0, 2000, 20000}, {0, 1}})
    ->ArgNames({"sprites", "hudCamera"})
    ->Unit(benchmark::kMillisecond);
