// Per-update cost of the tween and timer managers and of the input step, at game-like counts.
#include <benchmark/benchmark.h>

#include "display/FlxSprite.h"
#include "input/FlxKey.h"
#include "input/InputSystem.h"
#include "tween/FlxEase.h"
#include "tween/FlxTimer.h"
#include "tween/FlxTimerManager.h"
#include "tween/FlxTween.h"
#include "tween/FlxTweenManager.h"

// Times a single update step at fixed object counts, with set-up outside the timed loops. The
// tween and timer benchmarks fill a manager of their own and then step it by 1/60 per iteration,
// while the input benchmark drives the static InputSystem directly. It therefore has to hand that
// shared state back reset when it ends.
static void BM_TweenManagerUpdate(benchmark::State& state) {
    FlxTweenManager manager;
    std::vector<std::shared_ptr<FlxSprite>> sprites;
    for (int i = 0; i < state.range(0); ++i) {
        sprites.push_back(std::make_shared<FlxSprite>(0, 0));
        // The duration of 1e9 dwarfs the 1/60 step, so the tweens stay in progress and the load
        // does not shrink during the run.
        auto tween = FlxTween::tween(sprites.back(), {{"x", 100.0}, {"alpha", 0.0}}, 1e9, {.ease = FlxEase::quadInOut});
        manager.add(tween);  // moves it off the global manager
    }
    for (auto _ : state) manager.update(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TweenManagerUpdate)->Arg(100)->Arg(2000);

static void BM_TimerManagerUpdate(benchmark::State& state) {
    auto manager = std::make_shared<FlxTimerManager>();
    int fired = 0;
    std::vector<std::shared_ptr<FlxTimer>> timers;
    for (int i = 0; i < state.range(0); ++i)
        timers.push_back(std::make_shared<FlxTimer>(manager)->start(0.05, [&](FlxTimer&) { ++fired; }, 0));
    for (auto _ : state) manager->update(1.0 / 60);
    benchmark::DoNotOptimize(fired);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TimerManagerUpdate)->Arg(100)->Arg(2000);

// Four lane keys tapped every update: the gameplay screen's worst ordinary case.
static void BM_InputUpdateWithTaps(benchmark::State& state) {
    const int lanes[] = {FlxKey::A, FlxKey::S, FlxKey::W, FlxKey::D};
    bool down = true;
    for (auto _ : state) {
        for (int key : lanes) InputSystem::injectKey(key, down, 0);
        // Iterations alternate press and release, so the four keys change state before each
        // update.
        down = !down;
        InputSystem::update();
        benchmark::DoNotOptimize(InputSystem::takeKeyboardEvents());
    }
    // After an odd number of iterations the last injection was a press, which would otherwise
    // carry over into later code.
    InputSystem::reset();
}
BENCHMARK(BM_InputUpdateWithTaps);
