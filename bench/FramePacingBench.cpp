// Frame pacing on the real clock: frames per second delivered at each cap over one second, and how
// many frames ran no update or two (the fixed step equals the cap, so each frame should run one).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "app/Application.h"
#include "app/HeadlessDriver.h"
#include "core/FlxG.h"
#include "core/FlxState.h"
#include "core/MonotonicClock.h"
#include "flash/Lib.h"
#include "flash/Stage.h"

namespace {
struct Counted : FlxState {
    int frames = 0;
    std::vector<double> readings;
    std::vector<int> updates;
    void update(double) override {
        const double reading = FlxG::stage().frameTimeMs;
        if (readings.empty() || readings.back() != reading) {
            readings.push_back(reading);
            updates.push_back(0);
        }
        ++updates.back();
        if (static_cast<int>(readings.size()) > frames) Application::current()->exit(0);
    }
};
}  // namespace

static void BM_FramePacing(benchmark::State& state) {
    const int cap = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Application app;
        HeadlessDriver::bootEngineGame(app, {"--window-width=320", "--window-height=180"}, [cap] {
            auto counted = std::make_shared<Counted>();
            counted->frames = cap;  // one second
            return counted;
        }, cap);
        Lib::current()->stage()->setFrameRate(cap);
        auto counted = std::static_pointer_cast<Counted>(FlxG::state);
        MonotonicClock::setManual(false);
        app.exec();
        MonotonicClock::setManual(true);
        // From the first frame's reading to the last: `cap` periods when every frame kept its time.
        const double spanMs = counted->readings.back() - counted->readings.front();
        int none = 0, several = 0;
        for (int n : counted->updates) none += n == 0, several += n > 1;
        state.counters["fps"] = cap * 1000.0 / spanMs;
        state.counters["frames_with_two_updates"] = several;
        state.counters["frames_without_update"] = none;
    }
}
BENCHMARK(BM_FramePacing)->Arg(60)->Arg(120)->Arg(144)->Arg(240)->Iterations(1)->Unit(benchmark::kMillisecond);
