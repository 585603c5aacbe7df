// Key presses on a real X server (Xvfb) sent through the X test extension at known monotonic
// moments, while the game waits between frames and while a frame is busy for 10 ms: each comes out
// stamped with the moment it was sent. The send moment is bracketed by the request and the round
// trip that confirms the server handled it; the error is the stamp's distance from that bracket,
// so a loaded machine widens the bracket instead of failing the check.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/Application.h"
#include "core/FlxG.h"
#include "core/MonotonicClock.h"
#include "flash/Stage.h"
#include "input/FlxKey.h"
#include "input/FlxKeyboard.h"
#include "input/KeyboardEvent.h"
#include "support/TestHarness.h"
#include "support/XTestSender.h"

namespace {

struct Sent {
    double beforeMs, afterMs;  // the request went out at beforeMs; the server had handled it by afterMs
    bool down;
    bool duringBusyFrame;
};

// The game side: every other frame is busy for 10 ms; key events and just-pressed updates are recorded.
struct Measured : FlxState {
    std::mutex lock;
    std::vector<KeyboardEvent> events;
    int justPressedUpdates = 0;
    std::atomic<bool> busy{false};
    std::atomic<int> frames{0};
    std::atomic<bool> finished{false};
    void create() override {
        FlxG::stage().addEventListener<KeyboardEvent>(KeyboardEvent::KEY_DOWN, [this](const KeyboardEvent& e) {
            std::lock_guard guard(lock);
            if (!e.repeat) events.push_back(e);
        });
        FlxG::stage().addEventListener<KeyboardEvent>(KeyboardEvent::KEY_UP, [this](const KeyboardEvent& e) {
            std::lock_guard guard(lock);
            events.push_back(e);
        });
    }
    void update(double) override {
        if (FlxG::keys.justPressed(FlxKey::A)) ++justPressedUpdates;
        if (finished) Application::current()->exit(0);
        if (frames++ % 2 == 1) {
            busy = true;
            const double until = MonotonicClock::nowMs() + 10;
            while (MonotonicClock::nowMs() < until) {
            }
            busy = false;
        }
    }
};

double percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<size_t>(p * (values.size() - 1) + 0.5))];
}

}  // namespace

TEST(InputPressStampXvfb, PressesKeepTheMomentTheyWereSentWhileWaitingAndDuringABusyFrame) {
    if (!XTestSender::available()) GTEST_SKIP() << "built without the X test extension (libxtst-dev)";
    XTestSender server;
    if (server.display().empty()) GTEST_SKIP() << "Xvfb could not be started";
    setenv("DISPLAY", server.display().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    XTestSender::reopenVideoOnX11();
    TestHarness::Options options;
    options.initialState = [] { return std::make_shared<Measured>(); };
    options.args = {"--window-width=320", "--window-height=180"};
    TestHarness h(options);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ASSERT_FALSE(h.ended()) << h.app().fatalText();
    auto game = h.stateAs<Measured>();
    ASSERT_TRUE(game);
    FlxG::stage().setFrameRate(30);

    std::vector<Sent> sent;
    std::atomic<bool> focused{false};
    constexpr int pressesPerCase = 30;
    std::thread input([&] {
        auto send = [&](bool down, bool busy) {
            Sent s{MonotonicClock::nowMs(), 0, down, busy};
            server.sendA(down);
            s.afterMs = MonotonicClock::nowMs();
            sent.push_back(s);
        };
        auto waitFrames = [&](int n) {
            const int target = game->frames + n;
            while (game->frames < target) std::this_thread::sleep_for(std::chrono::microseconds(200));
        };
        auto sleepMs = [](double ms) { std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(ms)); };
        waitFrames(4);
        focused = server.focus(h.window().handle());
        waitFrames(4);
        for (int i = 0; i < 2 * pressesPerCase; ++i) {
            const bool busy = i % 2 == 1;
            if (busy) {
                while (!game->busy) std::this_thread::yield();
                sleepMs(2);  // 2 ms into the 10 ms of work
            } else {
                waitFrames(1);
                sleepMs(18);  // the frame (10 ms of work at most) is done; the next is 33 ms after it began
            }
            send(true, busy);
            sleepMs(2);  // a tap: released before the next update sees it
            send(false, busy);
            waitFrames(2);
        }
        waitFrames(2);
        game->finished = true;
    });
    MonotonicClock::setManual(false);  // real time from here: the loop waits and pumps on its own
    h.app().exec();
    input.join();
    ASSERT_TRUE(focused) << "the game window is an X11 window on the test's server";

    std::lock_guard guard(game->lock);
    ASSERT_EQ(game->events.size(), sent.size()) << "every press and release arrives once";
    for (size_t i = 0; i < sent.size(); ++i)
        if (game->events[i].timestamp < sent[i].beforeMs - 1 || game->events[i].timestamp > sent[i].afterMs + 1)
            std::printf("event %zu (%s, %s): sent %.3f..%.3f, stamped %.3f\n", i, sent[i].down ? "down" : "up",
                        sent[i].duringBusyFrame ? "busy frame" : "waiting", sent[i].beforeMs, sent[i].afterMs,
                        game->events[i].timestamp);
    std::vector<double> waitingErr, busyErr, waitingRaw, busyRaw, brackets;
    for (size_t i = 0; i < sent.size(); ++i) {
        const auto& e = game->events[i];
        const auto& s = sent[i];
        EXPECT_EQ(e.type, s.down ? KeyboardEvent::KEY_DOWN : KeyboardEvent::KEY_UP) << i;
        const double err = e.timestamp < s.beforeMs ? s.beforeMs - e.timestamp
                           : e.timestamp > s.afterMs ? e.timestamp - s.afterMs
                                                     : 0.0;
        (s.duringBusyFrame ? busyErr : waitingErr).push_back(err);
        (s.duringBusyFrame ? busyRaw : waitingRaw).push_back(e.timestamp - s.beforeMs);
        brackets.push_back(s.afterMs - s.beforeMs);
    }
    auto report = [](const char* what, const std::vector<double>& err, const std::vector<double>& raw) {
        std::printf("%s: %zu events; |stamp - send bracket| ms p50 %.3f p95 %.3f p99 %.3f max %.3f; "
                    "stamp - request ms p50 %.3f p95 %.3f\n",
                    what, err.size(), percentile(err, 0.5), percentile(err, 0.95), percentile(err, 0.99),
                    percentile(err, 1.0), percentile(raw, 0.5), percentile(raw, 0.95));
    };
    report("while waiting", waitingErr, waitingRaw);
    report("during a busy frame", busyErr, busyRaw);
    std::printf("send bracket (request to confirmed) ms p50 %.3f p95 %.3f\n", percentile(brackets, 0.5),
                percentile(brackets, 0.95));
    EXPECT_LE(percentile(waitingErr, 0.95), 1.0);
    EXPECT_LE(percentile(busyErr, 0.95), 1.0);
    EXPECT_EQ(game->justPressedUpdates, 2 * pressesPerCase) << "every tap between two updates counts";
}

