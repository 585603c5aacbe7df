// The song clock as the game runs it: the application's own frame loop (sleeping in slices while it
// waits) on OpenAL Soft's null device, with the machine loaded by busy threads beside it (busy:15)
// or as it is (busy:0). A song
// plays 10 s, then is paused and resumed, and seeked forwards and back, several times. Reported:
// |FlxSound::time - heard| p50/p95/p99 over the first 10 s, over the song's first second, and over
// the 500 ms after each resume and after each seek, with the machine's load beside them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "BenchStats.h"
#include "app/Application.h"
#include "app/HeadlessDriver.h"
#include "core/FlxG.h"
#include "core/FlxState.h"
#include "core/MonotonicClock.h"
#include "flash/Lib.h"
#include "flash/Stage.h"
#include "sound/AudioDevice.h"
#include "sound/ClockFit.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"
#include "sound/Sound.h"

namespace {

constexpr double kWarmUpMs = 2000;  // frames before the song, as menus run before a song in the game
constexpr double kSongMs = 10000;   // played from the start before the first pause
constexpr double kPausedMs = 200;   // each pause
constexpr double kSettleMs = 500;   // measured after a resume or a seek
constexpr double kAfterMs = 700;    // played after a resume or a seek before the next event
constexpr int kRounds = 6;          // pause-resume-seek rounds
// A device takes a new position in one of its next periods: until then it may still show where the
// sound was. A sighting shows the segment when it lies between the asked position and that position
// plus the time since and the period the mixer took it from (a second period, and a frame's rounding,
// for margin); stale ones stand seconds away.
constexpr double kAheadMs = 2 * 1024 * 1000.0 / 44100 + 1;

enum class Segment { Start, Resume, Seek };

struct Sighting {
    double atMs, positionMs;
    int segment;
    double deviceClockMs = 0;  // the device clock the position was mixed at (watcher sightings)
};

// Threads that keep every core busy, as other programs on a loaded machine do.
class BusyThreads {
public:
    explicit BusyThreads(int count) {
        for (int i = 0; i < count; ++i)
            threads_.emplace_back([this] {
                volatile double x = 1.0;
                while (!stop_.load(std::memory_order_relaxed)) x = x * 1.0000001 + 1e-9;
            });
    }
    ~BusyThreads() {
        stop_ = true;
        for (auto& t : threads_) t.join();
    }

private:
    std::atomic<bool> stop_{false};
    std::vector<std::thread> threads_;
};

// Watches the device's own reading of the heard position and the device clock it was mixed at, from a
// thread of its own, without feeding the clock: when each value first showed is what the truth is
// fitted to afterwards.
class DeviceWatcher {
public:
    DeviceWatcher(FlxSound& sound, std::mutex& soundLock, const std::atomic<int>& segment)
        : thread_([this, &sound, &soundLock, &segment] {
              double last = -1;
              while (!stop_.load()) {
                  std::optional<FlxSound::DeviceReading> heard;
                  int seg = 0;
                  {
                      std::lock_guard<std::mutex> hold(soundLock);
                      heard = sound.deviceReading();
                      seg = segment.load();
                  }
                  const double atMs = MonotonicClock::nowMs();
                  if (heard && heard->positionMs != last) {
                      last = heard->positionMs;
                      sightings.push_back({atMs, heard->positionMs, seg, heard->deviceClockMs.value_or(0)});
                  }
                  std::this_thread::sleep_for(std::chrono::microseconds(100));
              }
          }) {}
    void stop() {
        stop_ = true;
        thread_.join();
    }
    std::vector<Sighting> sightings;  // read after stop()

private:
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// The scenario, one step per frame update: after the warm-up, plays the song as a song start does
// (from 0, then set to the start point in the same frame), and records each frame's time with the
// segment it belongs to.
struct ClockScenario : FlxState {
    std::shared_ptr<FlxSound> music;
    std::mutex soundLock;
    std::atomic<int> segment{0};
    std::vector<Segment> kinds;       // of each segment
    std::vector<double> segmentAtMs;  // when each segment began
    std::vector<double> segmentFromMs;  // the position each segment was asked to start from
    std::vector<Sighting> frames;
    double firstFrameMs = -1;
    double startedAtMs = -1;
    int round = 0;
    double nextEventMs = 0;
    bool paused = false;

    void update(double) override {
        const double now = MonotonicClock::nowMs();
        if (firstFrameMs < 0) firstFrameMs = now;
        if (now - firstFrameMs < kWarmUpMs) return;
        if (startedAtMs < 0) return begin(now);
        if (now >= nextEventMs) event(now);
        if (!paused) frames.push_back({now, music->time(), segment.load()});
    }

    void begin(double now) {
        std::lock_guard<std::mutex> hold(soundLock);
        music = FlxG::sound.music;
        music->play();
        music->setTime(4.0);  // where the count-in ended, as a song start does
        startedAtMs = now;
        nextEventMs = now + kSongMs;
        newSegment(Segment::Start, now, 4.0);
    }

    void event(double now) {
        std::lock_guard<std::mutex> hold(soundLock);
        if (round == kRounds) {
            Application::current()->exit(0);
            return;
        }
        if (!paused && kinds.back() != Segment::Resume) {
            music->pause();
            paused = true;
            nextEventMs = now + kPausedMs;
        } else if (paused) {
            const double from = music->time();  // the position kept while paused
            music->play();
            paused = false;
            newSegment(Segment::Resume, now, from);
            nextEventMs = now + kAfterMs;
        } else {
            const double to = music->time() + (round % 2 == 0 ? 2500.0 : -1500.0);
            music->setTime(to);
            newSegment(Segment::Seek, now, to);
            nextEventMs = now + kAfterMs;
            ++round;
        }
    }

    void newSegment(Segment kind, double now, double fromMs) {
        kinds.push_back(kind);
        segmentAtMs.push_back(now);
        segmentFromMs.push_back(fromMs);
        segment = int(kinds.size()) - 1;
    }
};

struct Point {
    double atMs, value;
};

// The line value = a + b·t on or above every point, touching them where the run's middle is.
std::pair<double, double> upperLine(const std::vector<Point>& points) {
    std::vector<Point> hull;
    for (const auto& p : points) {
        while (hull.size() >= 2) {
            const auto& a = hull[hull.size() - 2];
            const auto& b = hull.back();
            if ((b.atMs - a.atMs) * (p.value - a.value) - (b.value - a.value) * (p.atMs - a.atMs) < 0) break;
            hull.pop_back();
        }
        hull.push_back(p);
    }
    double meanT = 0;
    for (const auto& p : points) meanT += p.atMs;
    meanT /= double(points.size());
    for (std::size_t i = 1; i < hull.size(); ++i) {
        if (hull[i].atMs < meanT) continue;
        const double slope = (hull[i].value - hull[i - 1].value) / (hull[i].atMs - hull[i - 1].atMs);
        return {hull[i].value - slope * hull[i].atMs, slope};
    }
    return {hull.back().value - hull.back().atMs, 1.0};
}

using BenchStats::loadAverage;
using BenchStats::percentile;

void report(benchmark::State& state, const char* name, const std::vector<double>& errors) {
    const std::string prefix = std::string(name) + "_";
    state.counters[prefix + "p50_ms"] = percentile(errors, 0.50);
    state.counters[prefix + "p95_ms"] = percentile(errors, 0.95);
    state.counters[prefix + "p99_ms"] = percentile(errors, 0.99);
    state.counters[prefix + "n"] = double(errors.size());
}

}  // namespace

static void BM_SongClockUnderLoad(benchmark::State& state) {
    const int cap = int(state.range(0));
    const int busy = int(state.range(1));
    for (auto _ : state) {
        Application app;
        HeadlessDriver::bootEngineGame(app, {"--window-width=320", "--window-height=180"},
                                       [] { return std::make_shared<ClockScenario>(); }, cap);
        Lib::current()->stage()->setFrameRate(cap);
        if (AudioDevice::mode() != AudioDevice::Mode::Null || !AudioDevice::hasDeviceClock()) {
            state.SkipWithError("no null device with a device clock (run with QVT_HEADLESS=1)");
            return;
        }
        FlxG::sound.playMusic(Sound::fromPcm(std::vector<std::int16_t>(44100 * 30), 1, 44100), 1, false);
        FlxG::sound.music->pause();
        auto scenario = std::static_pointer_cast<ClockScenario>(FlxG::state);
        const double loadBefore = loadAverage();
        BusyThreads load(busy);
        DeviceWatcher watcher(*FlxG::sound.music, scenario->soundLock, scenario->segment);
        MonotonicClock::setManual(false);
        app.exec();
        MonotonicClock::setManual(true);
        watcher.stop();
        state.counters["load1_before"] = loadBefore;
        state.counters["load1_after"] = loadAverage();
        state.counters["busy_threads"] = busy;
        state.counters["device_drift_ppm"] = AudioDevice::deviceClock().drift() * 1e6;

        // The device mixes each period once it is due, never before, and a segment's position stands at a
        // fixed distance from the device clock of its mix. So the truth is the device clock's lowest line
        // on or above all its sightings over the whole run, plus each segment's distance. (A segment's own
        // sightings alone put its line as late as its least late mix: up to 5 ms in 700 ms.)
        const auto& s = scenario->segmentAtMs;
        const auto showsItsSegment = [&](const Sighting& p) {
            const double advancedMs = p.positionMs - scenario->segmentFromMs[p.segment];
            return advancedMs >= -1 && advancedMs <= p.atMs - s[p.segment] + kAheadMs;
        };
        std::vector<Point> clockSightings;
        for (const auto& p : watcher.sightings) clockSightings.push_back({p.atMs, p.deviceClockMs});
        const auto [clockAtZero, clockRate] = upperLine(clockSightings);
        std::vector<double> aheadOfClock(s.size(), 1e300);  // no sighting: an error no one can miss
        for (const auto& p : watcher.sightings)
            if (showsItsSegment(p)) aheadOfClock[p.segment] = p.positionMs - p.deviceClockMs;
        const auto heardAt = [&](const Sighting& frame) {
            return aheadOfClock[frame.segment] + clockAtZero + clockRate * frame.atMs;
        };
        std::vector<double> song, firstSecond, resumes, seeks;
        for (const auto& f : scenario->frames) {
            const double error = std::abs(f.positionMs - heardAt(f));
            const double sinceMs = f.atMs - s[f.segment];
            const Segment kind = scenario->kinds[f.segment];
            if (kind == Segment::Start && sinceMs < kSongMs) song.push_back(error);
            if (kind == Segment::Start && sinceMs < 1000) firstSecond.push_back(error);
            if (kind == Segment::Resume && sinceMs < kSettleMs) resumes.push_back(error);
            if (kind == Segment::Seek && sinceMs < kSettleMs) seeks.push_back(error);
        }
        report(state, "song10s", song);
        report(state, "first1s", firstSecond);
        report(state, "resume", resumes);
        report(state, "seek", seeks);
        state.counters["truth_rate"] = clockRate;
    }
}
BENCHMARK(BM_SongClockUnderLoad)
    ->ArgsProduct({{60, 144, 240}, {0, 15}})
    ->ArgNames({"hz", "busy"})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
