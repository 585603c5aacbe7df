// Property tweens: exact end values for every ease, late start values, zero duration, shared properties,
// callbacks, cancellation, targets that only the tween still holds, and writes through accessor setters.
#include <gtest/gtest.h>

#include "core/Trace.h"
#include "display/FlxSprite.h"
#include "reflect/ClassRegistry.h"
#include "render/FlxCamera.h"
#include "text/FlxText.h"
#include "tween/FlxEase.h"
#include "tween/FlxTween.h"
#include "tween/FlxTweenManager.h"

namespace {

// Tweens live in one manager shared by the whole process, so it is emptied on both sides of each
// test. Callbacks in these tests capture locals by reference, and a tween left behind could call
// them after those locals are gone.
class Tween : public ::testing::Test {
protected:
    void SetUp() override { FlxTween::globalManager->clear(); }
    void TearDown() override { FlxTween::globalManager->clear(); }
    // Drives the manager directly, so elapsed time is exactly what the test passes in: step(0.5,
    // 4) is four updates of half a second, not one of two seconds.
    static void step(double s, int times = 1) {
        for (int i = 0; i < times; ++i) FlxTween::globalManager->update(s);
    }
};

// A class the engine does not know, given a field through its property table.
struct Gauge : FlxBasic {
    double level = 0;
};

}  // namespace

TEST_F(Tween, EveryEaseLandsExactlyOnTheEndValues) {
    const std::pair<const char*, EaseFunction> eases[] = {
        {"none", nullptr}, {"linear", FlxEase::linear}, {"quadIn", FlxEase::quadIn}, {"quadOut", FlxEase::quadOut},
        {"quadInOut", FlxEase::quadInOut}, {"cubeIn", FlxEase::cubeIn}, {"cubeOut", FlxEase::cubeOut},
        {"cubeInOut", FlxEase::cubeInOut}, {"quartInOut", FlxEase::quartInOut}, {"circIn", FlxEase::circIn},
        {"circOut", FlxEase::circOut}, {"expoOut", FlxEase::expoOut}, {"expoInOut", FlxEase::expoInOut},
        {"elasticInOut", FlxEase::elasticInOut},
    };
    for (const auto& [name, ease] : eases) {
        auto sprite = std::make_shared<FlxSprite>(0.1, 7);
        sprite->alpha = 0.9;
        // The values are picked to expose rounding. In doubles, 7 + (-1e-7 - 7) does not give back
        // exactly -1e-7, so the exact checks below hold only if the last update writes the end
        // value itself instead of interpolating to it.
        auto tween = FlxTween::tween(sprite, {{"x", 0.3}, {"alpha", 0.0}, {"y", -1e-7}}, 0.3, {.ease = ease});
        step(0.15);
        // A null ease means linear progress, so its midpoint is 0.5.
        double mid = ease ? ease(0.5) : 0.5;
        EXPECT_NEAR(sprite->x, 0.1 + 0.2 * mid, 1e-12) << name;
        EXPECT_NEAR(tween->percent(), 0.5, 1e-12) << name;
        // Two steps of 0.1 after 0.15 bring the total to 0.35 s, past the 0.3 s duration.
        step(0.1);
        step(0.1);  // overshoots the duration
        EXPECT_EQ(sprite->x, 0.3) << name;
        EXPECT_EQ(sprite->alpha, 0.0) << name;
        EXPECT_EQ(sprite->y, -1e-7) << name;
        EXPECT_TRUE(tween->finished()) << name;
        EXPECT_EQ(tween->percent(), 1.0) << name;
    }
    EXPECT_TRUE(FlxTween::globalManager->list().empty());
}

TEST_F(Tween, StartValuesAreReadWhenTheDelayEnds) {
    auto sprite = std::make_shared<FlxSprite>(0, 0);
    FlxTween::tween(sprite, {{"x", 100.0}}, 1, {.startDelay = 0.5});
    step(0.25);
    EXPECT_EQ(sprite->x, 0);  // waiting: nothing written
    // Changed during the delay to show which start value counts. Read at the delay's end it is 50,
    // so half of the one-second run gives 50 + 50 * 0.5 = 75; read at the call it would give 50.
    sprite->x = 50;
    step(0.25);  // the delay ends exactly here: starts at 50
    EXPECT_EQ(sprite->x, 50);
    step(0.5);
    EXPECT_DOUBLE_EQ(sprite->x, 75);
}

TEST_F(Tween, ZeroOrNegativeDurationCompletesAtTheFirstUpdate) {
    for (double duration : {0.0, -1.0}) {
        auto sprite = std::make_shared<FlxSprite>(3, 0);
        int completed = 0;
        auto tween = FlxTween::tween(sprite, {{"x", 9.0}}, duration,
                                     {.ease = FlxEase::quadOut, .onComplete = [&](FlxTween&) { ++completed; }});
        // Creating the tween writes nothing, even with no duration to wait for; the end value
        // comes with the first update.
        EXPECT_EQ(sprite->x, 3);
        // An update of zero seconds is enough to finish it.
        step(0);
        EXPECT_EQ(sprite->x, 9);
        EXPECT_EQ(completed, 1);
        // A further update must not run the completion callback a second time.
        step(1);
        EXPECT_EQ(completed, 1);
        EXPECT_TRUE(tween->finished());
    }
}

TEST_F(Tween, TweensOnOnePropertyWriteInStartOrder) {
    auto sprite = std::make_shared<FlxSprite>(0, 0);
    FlxTween::tween(sprite, {{"x", 100.0}}, 1);
    // This one lasts 2 s, so each half second is a quarter of its way from 50 to -100: 12.5 after
    // the first step, -25 after the second.
    FlxTween::tween(sprite, {{"x", -100.0}}, 2);
    step(0.5);
    // The first writes 50; the second starts running after it, reads 50 and writes last.
    EXPECT_DOUBLE_EQ(sprite->x, 50 + (-150) * 0.25);
    step(0.5);
    EXPECT_DOUBLE_EQ(sprite->x, 50 + (-150) * 0.5);  // the first landed on 100, then the second wrote
    // Only the second tween is left by now, and it lands on its own end value.
    step(1);
    EXPECT_EQ(sprite->x, -100);
}

TEST_F(Tween, CallbacksRunUpdateThenCompleteOnceThenTheTweenLeaves) {
    auto sprite = std::make_shared<FlxSprite>(0, 0);
    std::string log;
    FlxTween::tween(sprite, {{"x", 1.0}}, 1,
                    {.onUpdate = [&](FlxTween& t) { log += "u" + std::to_string(static_cast<int>(t.percent() * 2)); },
                     .onComplete = [&](FlxTween& t) {
                         // A capital C records that the tween already counts as finished inside
                         // its completion callback. The target also holds its end value by then.
                         log += t.finished() ? "C" : "c";
                         EXPECT_EQ(sprite->x, 1.0);
                     }});
    // The first update logs u1 (0.5 * 2), the second logs u2 and then C. The last two log nothing
    // because the tween has left the manager.
    step(0.5, 4);
    EXPECT_EQ(log, "u1u2C");
    EXPECT_TRUE(FlxTween::globalManager->list().empty());
}

TEST_F(Tween, CancelClearAndInactiveStopWithoutCompleting) {
    auto sprite = std::make_shared<FlxSprite>(0, 0);
    int completed = 0;
    // Both tweens get the same callback and so the same counter, which has to stay at zero through
    // cancel, freeze and clear.
    TweenOptions options{.onComplete = [&](FlxTween&) { ++completed; }};
    auto cancelled = FlxTween::tween(sprite, {{"x", 10.0}}, 1, options);
    auto frozen = FlxTween::tween(sprite, {{"y", 10.0}}, 1, options);
    // Its 0.1 s are over within the first step of 0.5, so the update that cancels it is also the
    // one that would have completed it.
    auto selfCancelling = FlxTween::tween(sprite, {{"angle", 90.0}}, 0.1,
                                          {.onUpdate = [](FlxTween& t) { t.cancel(); },
                                           .onComplete = [&](FlxTween&) { ++completed; }});
    step(0.5);
    cancelled->cancel();
    frozen->active = false;
    step(1);
    EXPECT_DOUBLE_EQ(sprite->x, 5);
    EXPECT_DOUBLE_EQ(sprite->y, 5);
    EXPECT_EQ(sprite->angle, 90);  // wrote its end, then cancelled itself before completing
    EXPECT_EQ(completed, 0);
    // Clearing takes the frozen tween out of the manager. The handle can still be switched back to
    // active, but nothing updates it any more, so y stays at 5.
    FlxTween::globalManager->clear();
    frozen->active = true;
    step(1);
    EXPECT_EQ(completed, 0);
    EXPECT_DOUBLE_EQ(sprite->y, 5);
}

TEST_F(Tween, TheTweenKeepsItsTargetUntilItEnds) {
    // A weak pointer observes the sprite without keeping it alive. Once the inner scope ends, the
    // running tween is its only owner.
    std::weak_ptr<FlxSprite> watch;
    {
        auto sprite = std::make_shared<FlxSprite>(0, 0);
        watch = sprite;
        FlxTween::tween(sprite, {{"x", 10.0}}, 1);
    }
    step(0.5);
    ASSERT_FALSE(watch.expired());
    EXPECT_DOUBLE_EQ(watch.lock()->x, 5);
    watch.lock()->destroy();  // a destroyed object keeps its fields writable
    step(0.5);
    EXPECT_TRUE(watch.expired());  // released at completion
}

TEST_F(Tween, AngleStartsFromTheAngleAtTheCallAndNumReportsValues) {
    auto sprite = std::make_shared<FlxSprite>(0, 0);
    sprite->angle = 30;
    // With no start given, angle() takes the sprite's angle at the call, here 30, so the later
    // change to 0 has no effect: 30 + 60 * 0.5 = 60. This differs from tween(), which reads its
    // start when the delay ends.
    FlxTween::angle(sprite, std::nullopt, 90, 1);
    sprite->angle = 0;
    step(0.5);
    EXPECT_DOUBLE_EQ(sprite->angle, 60);
    // The first angle tween is still running and lands on 90 in the next step. This one started
    // later, so it writes after it: -90 * 0.5^2 = -22.5.
    FlxTween::angle(sprite, 0.0, -90.0, 1, {.ease = FlxEase::quadIn});
    step(0.5);
    EXPECT_DOUBLE_EQ(sprite->angle, -22.5);

    std::vector<double> values;
    FlxTween::num(1, 0, 0.5, {}, [&](double v) { values.push_back(v); });
    // Three updates but two values: 0.5 halfway and 0 at the end. The third finds the tween
    // finished and reports nothing.
    step(0.25, 3);
    EXPECT_EQ(values, (std::vector<double>{0.5, 0.0}));
}

TEST_F(Tween, UnknownPropertiesAreTracedAndOthersStillTween) {
    TraceSink::setCapturing(true);
    TraceSink::clear();
    auto sprite = std::make_shared<FlxSprite>(0, 0);
    // The unknown name is traced during this call, before any update, and x is still tweened to
    // its end.
    auto tween = FlxTween::tween(sprite, {{"wobble", 1.0}, {"x", 4.0}}, 1);
    EXPECT_TRUE(TraceSink::contains("wobble"));
    // A null target is accepted; the tween has nothing to write but still runs to its end.
    auto orphan = FlxTween::tween(nullptr, {{"x", 1.0}}, 0);
    step(1);
    EXPECT_EQ(sprite->x, 4);
    EXPECT_TRUE(orphan->finished());
    TraceSink::setCapturing(false);
}

TEST_F(Tween, ClassesCanDefineTheirOwnProperties) {
    // Must come before the tween below, because property names are looked up when the tween is
    // created.
    ClassRegistry::define<Gauge>("Gauge").member("level", &Gauge::level);
    auto gauge = std::make_shared<Gauge>();
    gauge->level = 2;
    FlxTween::tween(gauge, {{"level", 4.0}, {"x", 1.0}}, 1);  // a Gauge has no x
    step(0.5);
    EXPECT_DOUBLE_EQ(gauge->level, 3);
}

TEST_F(Tween, TweensStartedInsideCallbacksBeginWithTheNextUpdate) {
    auto sprite = std::make_shared<FlxSprite>(0, 0);
    // The inner tween is created while the manager is in the middle of an update. It must not use
    // up part of that same step, so y is still 0 after it and reaches 0.5 only after 0.25 s of its
    // own.
    FlxTween::tween(sprite, {{"x", 1.0}}, 0.5, {.onComplete = [&](FlxTween&) {
        FlxTween::tween(sprite, {{"y", 1.0}}, 0.5);
    }});
    step(0.5);
    EXPECT_EQ(sprite->y, 0);
    step(0.25);
    EXPECT_DOUBLE_EQ(sprite->y, 0.5);
    // The list is empty straight after this call, without another update.
    FlxTween::cancelTweensOf(sprite);
    EXPECT_TRUE(FlxTween::globalManager->list().empty());
}

TEST_F(Tween, CamerasAndTextsTweenTheirOwnFields) {
    auto camera = std::make_shared<FlxCamera>(0, 0, 100, 100, 1);
    FlxTween::tween(camera, {{"zoom", 2.0}, {"alpha", 0.0}, {"angle", 10.0}, {"x", 8.0}, {"y", -8.0}}, 1);
    auto text = std::make_shared<FlxText>(0, 0, 100, "score");
    FlxTween::tween(text, {{"alpha", 0.0}}, 1);
    step(0.5);
    EXPECT_DOUBLE_EQ(camera->zoom(), 1.5);
    EXPECT_DOUBLE_EQ(camera->alpha, 0.5);
    EXPECT_DOUBLE_EQ(camera->angle, 5);
    EXPECT_DOUBLE_EQ(camera->x, 4);
    EXPECT_DOUBLE_EQ(camera->y, -4);
    EXPECT_DOUBLE_EQ(text->alpha, 0.5);
    step(0.5);
    EXPECT_EQ(text->alpha, 0.0);
}

TEST_F(Tween, WritesGoThroughAccessorSettersAndOnlyNumericWritableFieldsTween) {
    // Capturing has to be on before the tweens are created, since skipped properties are traced at
    // that point.
    TraceSink::setCapturing(true);
    TraceSink::clear();
    auto sprite = std::make_shared<FlxSprite>(0, 0);
    auto camera = std::make_shared<FlxCamera>(0, 0, 100, 100, 2);
    // frameWidth is read-only, flipX a Bool and scale a point: none of them is tweened.
    FlxTween::tween(sprite, {{"alpha", 3.0}, {"frameWidth", 5.0}, {"flipX", 1.0}, {"scale", 2.0}}, 1);
    FlxTween::tween(camera, {{"zoom", 0.0}, {"width", 51.0}}, 1);
    // The quotes are part of the search text, so only the property name written in quotes counts
    // as a match.
    for (const char* skipped : {"\"frameWidth\"", "\"flipX\"", "\"scale\""})
        EXPECT_TRUE(TraceSink::contains(skipped)) << skipped;
    step(0.25);
    EXPECT_EQ(sprite->alpha, 1.0);  // 1.5 written through the clamping setter
    step(0.75);
    EXPECT_EQ(sprite->alpha, 1.0);
    EXPECT_EQ(sprite->frameWidth, 0);
    EXPECT_FALSE(sprite->flipX);
    EXPECT_EQ(camera->zoom(), 1.0);  // the zoom setter takes 0 as 1
    EXPECT_EQ(camera->width, 51);
    TraceSink::setCapturing(false);
}
