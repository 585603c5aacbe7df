// Timers: loop counts, several intervals in one update, interval changes in the callback, finished/reset,
// freezing and clearing; flicker on top of them.
#include <gtest/gtest.h>

#include "display/FlxSprite.h"
#include "tween/FlxFlicker.h"
#include "tween/FlxTimer.h"
#include "tween/FlxTimerManager.h"

namespace {

// Clears the global timer manager around each test, so a timer left running by one cannot fire in
// the next, where the locals its callback refers to are gone. Time passes only through step, which
// gives the manager a number of equal updates.
class Timer : public ::testing::Test {
protected:
    void SetUp() override { FlxTimer::globalManager->clear(); }
    void TearDown() override { FlxTimer::globalManager->clear(); }
    static void step(double s, int times = 1) {
        for (int i = 0; i < times; ++i) FlxTimer::globalManager->update(s);
    }
};

}  // namespace

TEST_F(Timer, LoopsFireThatManyTimesAndZeroRepeatsForever) {
    struct Case {
        int loops;
        double step;
        int steps;
        int fired;
    } cases[] = {
        {1, 0.25, 10, 1}, {3, 0.25, 16, 3}, {3, 0.75, 1, 0}, {0, 0.5, 10, 5}, {2, 3.0, 1, 2}, {0, 3.5, 1, 3},
    };
    for (const auto& c : cases) {
        // Drops the timer of the row before, which may repeat forever and refers to that row's
        // counter.
        FlxTimer::globalManager->clear();
        int fired = 0;
        auto timer = std::make_shared<FlxTimer>()->start(1, [&](FlxTimer&) { ++fired; }, c.loops);
        // One update can fire several times, but not beyond the loop count: 3.0 s hold three
        // intervals and two loops give 2, while 3.5 s without a limit give 3. The steps are exact
        // in binary, so no rounding error can shift a firing.
        step(c.step, c.steps);
        EXPECT_EQ(fired, c.fired) << "loops " << c.loops << ", " << c.steps << " x " << c.step << " s";
        EXPECT_EQ(timer->elapsedLoops(), c.fired);
    }
}

TEST_F(Timer, FinishedFromTheLastCallbackOnAndCountersAlongTheWay) {
    std::vector<std::pair<int, bool>> seen;  // (loopsLeft, finished) inside each callback
    auto timer = std::make_shared<FlxTimer>()->start(
        0.5, [&](FlxTimer& t) { seen.emplace_back(t.loopsLeft(), t.finished); }, 2);
    step(0.2);
    EXPECT_NEAR(timer->timeLeft(), 0.3, 1e-12);
    EXPECT_NEAR(timer->progress(), 0.4, 1e-12);
    step(0.4);
    // The first interval ended 0.1 s before the end of the previous update. That rest carries
    // over, so 0.1 + 0.4 completes the second one.
    step(0.4);
    // The loop is counted before the callback runs, so the last callback already sees no loops
    // left and a finished timer.
    EXPECT_EQ(seen, (std::vector<std::pair<int, bool>>{{1, false}, {0, true}}));
    EXPECT_TRUE(timer->finished);
    EXPECT_FALSE(timer->pending());
    EXPECT_TRUE(FlxTimer::globalManager->list().empty());
}

TEST_F(Timer, ChangingTimeInTheCallbackSetsTheNextInterval) {
    std::vector<int> firedAtTenths;
    int now = 0;
    // No handle is kept here: a running timer does not need its creator to hold it.
    std::make_shared<FlxTimer>()->start(0.3, [&](FlxTimer& t) {
        firedAtTenths.push_back(now);
        t.time = 0.5;
    }, 3);
    for (now = 1; now <= 20; ++now) step(0.1);
    // The first firing still uses 0.3 s; the new interval then counts from there, at 3 + 5 = 8 and
    // 8 + 5 = 13, where the three loops end.
    EXPECT_EQ(firedAtTenths, (std::vector<int>{3, 8, 13}));
}

TEST_F(Timer, ResetReArmsAFinishedTimerAndRestartsFromNow) {
    int fired = 0;
    auto timer = std::make_shared<FlxTimer>()->start(1, [&](FlxTimer&) { ++fired; }, 1);
    step(1);
    ASSERT_TRUE(timer->finished);
    // The argument becomes the new interval, while the callback and loop count stay. Hence 1.5 s
    // are not enough and 0.5 s more are.
    timer->reset(2);
    EXPECT_FALSE(timer->finished);
    EXPECT_EQ(timer->loops, 1);
    step(1.5);
    EXPECT_EQ(fired, 1);
    step(0.5);
    EXPECT_EQ(fired, 2);

    // A reset inside the last callback keeps the timer running.
    int rounds = 0;
    // Started without a loop count, the timer would fire once. The first two rounds re-arm it and
    // the third lets it end, so the last two of the five steps fire nothing.
    std::make_shared<FlxTimer>()->start(1, [&](FlxTimer& t) {
        if (++rounds < 3) t.reset();
    });
    step(1, 5);
    EXPECT_EQ(rounds, 3);
}

TEST_F(Timer, InactiveFreezesAndCancelOrClearStopsForGood) {
    int fired = 0;
    auto frozen = std::make_shared<FlxTimer>()->start(1, [&](FlxTimer&) { ++fired; });
    step(0.5);
    frozen->active = false;
    step(5);
    EXPECT_EQ(fired, 0);
    // Time spent inactive is not made up for later; the timer goes on from the half it had
    // reached.
    EXPECT_NEAR(frozen->progress(), 0.5, 1e-12);
    frozen->active = true;
    step(0.5);
    EXPECT_EQ(fired, 1);

    auto cancelling = std::make_shared<FlxTimer>()->start(1, [&](FlxTimer& t) {
        ++fired;
        t.cancel();
    }, 0);
    step(3);  // three intervals, but the first callback cancels
    EXPECT_EQ(fired, 2);

    std::make_shared<FlxTimer>()->start(1, [&](FlxTimer&) { ++fired; });
    FlxTimer::globalManager->clear();  // a switch: pending timers never fire
    step(2);
    EXPECT_EQ(fired, 2);
    EXPECT_FALSE(cancelling->pending());
}

TEST_F(Timer, ZeroIntervalFiresOncePerUpdate) {
    int fired = 0;
    std::make_shared<FlxTimer>()->start(0, [&](FlxTimer&) { ++fired; }, 0);
    step(1, 3);
    // Any stretch of time holds endlessly many zero intervals, so the rule of several firings per
    // update cannot apply: three updates give three firings.
    EXPECT_EQ(fired, 3);
}

TEST_F(Timer, OwnManagerRunsApartFromTheGlobalOne) {
    auto manager = std::make_shared<FlxTimerManager>();
    int fired = 0;
    // The timer belongs to the manager passed to its constructor, so updates of the global one do
    // not reach it.
    auto timer = std::make_shared<FlxTimer>(manager)->start(1, [&](FlxTimer&) { ++fired; });
    step(2);
    EXPECT_EQ(fired, 0);
    manager->update(1);
    EXPECT_EQ(fired, 1);
    manager.reset();  // a dropped manager leaves its timers harmless
    timer->cancel();
}

TEST_F(Timer, FlickerTogglesThenSettlesOnEndVisibility) {
    auto sprite = std::make_shared<FlxSprite>();
    int completed = 0;
    std::vector<bool> states;
    FlxFlicker::flicker(sprite, 0.4, 0.1, false, true, [&](FlxFlicker&) { ++completed; },
                        [&](FlxFlicker& f) { states.push_back(f.object->visible); });
    EXPECT_TRUE(FlxFlicker::isFlickering(sprite));
    step(0.1, 5);
    // 0.4 s at 0.1 s make four toggles, each recorded after it took effect. The last leaves the
    // sprite visible, and only then does the end visibility of false apply; the fifth step adds
    // nothing.
    EXPECT_EQ(states, (std::vector<bool>{false, true, false, true}));
    EXPECT_FALSE(sprite->visible);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(FlxFlicker::isFlickering(sprite));
}

TEST_F(Timer, FlickerWithoutForceRestartIsIgnoredWhileRunning) {
    auto sprite = std::make_shared<FlxSprite>();
    auto first = FlxFlicker::flicker(sprite, 1, 0.04, true, false);
    // The running flicker is returned and the new arguments are dropped, the end visibility
    // included.
    EXPECT_EQ(FlxFlicker::flicker(sprite, 5, 0.5, false, false), first);
    auto restarted = FlxFlicker::flicker(sprite, 0, 0.5, false, true);  // 0 = until stopped
    EXPECT_NE(restarted, first);
    EXPECT_EQ(first->object, nullptr);  // the replaced flicker let go of the object
    step(0.5, 40);
    EXPECT_TRUE(FlxFlicker::isFlickering(sprite));
    FlxFlicker::stopFlickering(sprite);
    // Stopping early applies the end visibility as well, here the false given to the restarted
    // flicker.
    EXPECT_FALSE(sprite->visible);
    EXPECT_FALSE(FlxFlicker::isFlickering(sprite));

    EXPECT_EQ(restarted->object, nullptr);

    // Stopping from inside the progress callback ends it at once.
    FlxFlicker::flicker(sprite, 1, 0.1, true, true, nullptr, [](FlxFlicker& f) { f.stop(); });
    step(0.1);
    EXPECT_FALSE(FlxFlicker::isFlickering(sprite));
    // The sprite was hidden after the previous stop, so being visible now comes from this flicker,
    // whose end visibility is true.
    EXPECT_TRUE(sprite->visible);

    FlxFlicker::flicker(sprite, 1);
    FlxTimer::globalManager->clear();  // a switch drops the flicker with its timer
    EXPECT_FALSE(FlxFlicker::isFlickering(sprite));
    EXPECT_EQ(sprite.use_count(), 1);  // and with it the flicker's hold on the object
}
