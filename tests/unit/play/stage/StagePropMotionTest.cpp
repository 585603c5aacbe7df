// Stage prop motions driven by their timers and tweens as the engine runs them (timers, then tweens, in
// each update): where each prop rests after each tick, and what a tick does while a tween is under way.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "display/FlxSprite.h"
#include "play/stage/PropMotion.h"
#include "tween/FlxTimer.h"
#include "tween/FlxTimerManager.h"
#include "tween/FlxTween.h"
#include "tween/FlxTweenManager.h"

namespace {

class PropMotionTest : public ::testing::Test {
protected:
    void SetUp() override { clear(); }
    void TearDown() override { clear(); }
    static void clear() {
        FlxTimer::globalManager->clear();
        FlxTween::globalManager->clear();
    }
    // Runs updates of 1/60 s for `seconds`, timers before tweens as in the engine's frame.
    static void run(double seconds) {
        const double step = 1.0 / 60;
        for (double t = 0; t < seconds - 1e-9; t += step) {
            FlxTimer::globalManager->update(step);
            FlxTween::globalManager->update(step);
        }
    }
};

using Kind = PropMotion::Kind;

}  // namespace

// Where a prop rests just before each tick after the first: a timer slower than its tween, as the stages set
// them, so each tick's tween has ended by the next tick.
TEST_F(PropMotionTest, EachMotionTravelsBetweenItsEnds) {
    struct Case {
        Kind kind;
        bool angle;        // the motion moves the angle (else y)
        double start;
        double intervalS;  // the stage's timer interval
        std::vector<double> rests;  // after each interval
    } cases[] = {
        {Kind::HighBob, false, -200, 3.2, {-330, -360, -330, -360}},
        {Kind::ShortBob, false, -30, 3, {-65, -30, -65}},
        {Kind::LowBob, false, 0, 3, {-120, -160, -120}},
        {Kind::Swing1, true, -20, 4.5, {45, -20, 45}},
        {Kind::Swing2, true, 20, 5.5, {-45, 20, -45}},
        {Kind::HalfTurnSpin, true, 0, 15.5, {180, 360, 360}},
    };
    for (const auto& c : cases) {
        clear();
        auto prop = std::make_shared<FlxSprite>();
        (c.angle ? prop->angle : prop->y) = c.start;
        PropMotion::start(c.kind, c.intervalS, prop);
        run(c.intervalS);  // the first tick
        for (size_t i = 0; i < c.rests.size(); ++i) {
            run(c.intervalS - 0.05);
            EXPECT_EQ(c.angle ? prop->angle : prop->y, c.rests[i]) << "motion " << int(c.kind) << ", tick " << i + 1;
            run(0.05);
        }
    }
}

// The stage timers: every 3.2 s against a 3.1 s tween, and every 0.01 s against a swing (ticks during the
// tween find neither end and do nothing). Checked at the moments the tweens end.
TEST_F(PropMotionTest, TicksDuringATweenDoNothingAndTheNextRestStartsTheReturn) {
    auto crowd = std::make_shared<FlxSprite>();
    crowd->y = -200;
    PropMotion::start(Kind::HighBob, 3.2, crowd);
    run(3.2 + 3.1 + 0.05);
    EXPECT_EQ(crowd->y, -330);
    run(0.1);  // the tick at 6.4 s starts the way down
    EXPECT_LT(crowd->y, -330);
    EXPECT_GT(crowd->y, -360);

    clear();
    auto light = std::make_shared<FlxSprite>();
    light->angle = -20;
    PropMotion::start(Kind::Swing1, 0.01, light);
    std::vector<double> angles;
    for (int frame = 0; frame < 60 * 9; ++frame) {
        run(1.0 / 60);
        angles.push_back(light->angle);
    }
    // Out to 45 in 4 s, touching it exactly, straight back to -20 in the next 4 s, then out again.
    const auto at45 = std::find(angles.begin(), angles.end(), 45.0) - angles.begin();
    const auto backAt = std::find(angles.begin() + at45, angles.end(), -20.0) - angles.begin();
    EXPECT_NEAR(at45 / 60.0, 4, 0.05);
    EXPECT_NEAR((backAt - at45) / 60.0, 4, 0.05);
    EXPECT_TRUE(std::is_sorted(angles.begin(), angles.begin() + at45));
    EXPECT_TRUE(std::is_sorted(angles.begin() + at45, angles.begin() + backAt, std::greater<>()));
    EXPECT_GT(angles.back(), -20);
    EXPECT_LE(FlxTween::globalManager->list().size(), 2u);  // ticks never pile tweens up
}

TEST_F(PropMotionTest, APropAwayFromEveryEndStaysStill) {
    for (Kind kind : {Kind::Swing1, Kind::Swing2, Kind::HalfTurnSpin}) {
        clear();
        auto prop = std::make_shared<FlxSprite>();
        prop->angle = kind == Kind::HalfTurnSpin ? 90 : 0;
        PropMotion::start(kind, 0.01, prop);
        run(1);
        EXPECT_EQ(prop->angle, kind == Kind::HalfTurnSpin ? 90 : 0);
        EXPECT_TRUE(FlxTween::globalManager->list().empty());
    }
}

// A motion bound through a screen field moves whatever the field holds at each tick, and nothing while
// it is empty; one bound to a sprite does not keep it alive.
TEST_F(PropMotionTest, ThePropIsAskedForAtEveryTick) {
    std::shared_ptr<FlxSprite> field = std::make_shared<FlxSprite>();
    const auto first = field;
    PropMotion::start(Kind::HighBob, 3.2, [&field] { return field; });
    run(6.35);  // the tick at 3.2 s took the first prop to -330
    EXPECT_EQ(first->y, -330);

    field = std::make_shared<FlxSprite>();
    field->y = -330;
    run(3.2);  // the tick at 6.4 s found the new prop on -330 and sent it to -360; the old one stays
    EXPECT_EQ(field->y, -360);
    EXPECT_EQ(first->y, -330);

    field = nullptr;
    run(6.4);
    EXPECT_TRUE(FlxTween::globalManager->list().empty());

    std::weak_ptr<FlxSprite> gone;
    {
        auto prop = std::make_shared<FlxSprite>();
        gone = prop;
        PropMotion::start(Kind::LowBob, 0.5, prop);
    }
    EXPECT_TRUE(gone.expired());
    run(1);
    EXPECT_TRUE(FlxTween::globalManager->list().empty());
}
