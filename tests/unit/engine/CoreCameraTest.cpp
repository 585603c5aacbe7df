// Camera view transform, zoom setter, follow easing rule, focus, effects and the camera list.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/FlxG.h"
#include "math/FlxRandom.h"
#include "render/FlxCamera.h"
#include "render/FlxCameraFrontEnd.h"

namespace {
// Drives cameras with chosen positions and elapsed times and compares the results with values
// worked out by hand. This struct offers the position and size that following needs; a test owns
// it through a shared pointer and can let it go. Scroll comes from following or focusing, while
// flash, fade and shake advance through update and report their end through callbacks. The update
// rate, the random generator and the camera list are global, so tests that depend on them set them
// first.
struct Target {
    double x = 0, y = 0, width = 0, height = 0;
};

class CoreCamera : public ::testing::Test {
protected:
    // Following scales with the global update rate, so the rate is saved here and put back
    // afterwards, even when an assertion fails.
    void SetUp() override { savedRate_ = FlxG::updateFramerate; }
    void TearDown() override { FlxG::updateFramerate = savedRate_; }
    int savedRate_ = 60;
};
}  // namespace

TEST_F(CoreCamera, ZoomScalesAboutTheViewCentreWithScrollFactor) {
    FlxCamera camera(0, 0, 200, 100, 2);
    camera.scroll.set(10, 20);
    struct Case {
        double x, y, sfX, sfY, viewX, viewY;
    };
    for (const Case& c : {Case{100, 50, 1, 1, 80, 10},   // c + (p − scroll − c)·zoom
                          Case{100, 50, 0, 0, 100, 50},  // pinned: only the zoom about the centre
                          Case{150, 75, 0.5, 1, 190, 60}}) {
        // With the view centre at (100, 50), the first row gives x = 100 + (100 − 10 − 100)·2 =
        // 80. In the third, scroll factor 0.5 halves the scroll of 10: 100 + (150 − 5 − 100)·2 =
        // 190.
        const Vec2 v = camera.toView(c.x, c.y, FlxPoint(c.sfX, c.sfY));
        EXPECT_FLOAT_EQ(v.x, c.viewX) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(v.y, c.viewY) << c.x << "," << c.y;
    }
}

TEST_F(CoreCamera, ZoomSetterTreatsZeroAsOne) {
    // The constructor follows the same rule as the setter: zoom 0 becomes 1.
    FlxCamera camera(0, 0, 10, 10, 0);
    EXPECT_EQ(camera.zoom(), 1);
    camera.setZoom(1.5);
    EXPECT_EQ(camera.zoom(), 1.5);
    camera.setZoom(0);
    EXPECT_EQ(camera.zoom(), 1);
}

TEST_F(CoreCamera, FollowLerpIsAFixedFractionPerUpdateScaledByUpdateRate) {
    FlxG::updateFramerate = 120;
    auto target = std::make_shared<Target>(Target{1000, 500, 0, 0});
    FlxCamera camera(0, 0, 200, 100);
    camera.follow(target, FlxCameraFollowStyle::LOCKON, 0.04);
    camera.update(0.5);  // elapsed does not matter
    // wanted scroll = midpoint − half view = (900, 450); fraction 0.04·120/60 = 0.08
    EXPECT_NEAR(camera.scroll.x, 72, 1e-9);
    EXPECT_NEAR(camera.scroll.y, 36, 1e-9);
    // The second step covers 8 % of what is left, not of the whole way: 72 + 828·0.08 = 138.24.
    camera.update(0.001);
    EXPECT_NEAR(camera.scroll.x, 72 + (900 - 72) * 0.08, 1e-9);
}

TEST_F(CoreCamera, FollowSnapsForNullNonFiniteOrLargeLerp) {
    FlxG::updateFramerate = 120;
    const double inf = std::numeric_limits<double>::infinity();
    // The last value is the finite limit case: 0.5·120/60 = 1, a full step.
    for (const std::optional<double> lerp : {std::optional<double>{}, std::optional<double>{inf},
                                             std::optional<double>{std::nan("")}, std::optional<double>{0.5}}) {
        auto target = std::make_shared<Target>(Target{300, 200, 20, 10});
        FlxCamera camera(0, 0, 200, 100);
        camera.follow(target, FlxCameraFollowStyle::LOCKON, lerp);
        camera.update(1.0 / 120);
        // The midpoint is (310, 205); less half the view, (100, 50), that leaves (210, 155). The
        // −1 only labels the empty value in a failure message.
        EXPECT_DOUBLE_EQ(camera.scroll.x, 210) << (lerp ? *lerp : -1);
        EXPECT_DOUBLE_EQ(camera.scroll.y, 155) << (lerp ? *lerp : -1);
    }
}

TEST_F(CoreCamera, FollowStopsWhenTheTargetIsGoneAndFocusOnCentres) {
    auto target = std::make_shared<Target>(Target{300, 200, 0, 0});
    FlxCamera camera(0, 0, 200, 100);
    camera.follow(target);
    // This drops the test's owner of the target. Following ends at the next update, so the camera
    // must not keep the target alive.
    target.reset();
    camera.update(0.1);
    EXPECT_FALSE(camera.following());
    camera.focusOn(FlxPoint(500, 300));
    EXPECT_DOUBLE_EQ(camera.scroll.x, 400);
    EXPECT_DOUBLE_EQ(camera.scroll.y, 250);
}

TEST_F(CoreCamera, FlashFadesOutAndFadeOutHoldsUntilReplaced) {
    FlxCamera camera(0, 0, 10, 10);
    int flashDone = 0, fadeDone = 0;
    camera.flash(static_cast<int>(0xFFFFFFFFu), 1, [&] { ++flashDone; });
    // Had this replaced the first flash, the alpha after 0.25 of 5 seconds would be 0.95 and not
    // 0.75.
    camera.flash(static_cast<int>(0xFFFF0000u), 5);  // ignored without force
    camera.update(0.25);
    EXPECT_NEAR(camera.flashAlpha(), 0.75, 1e-9);
    camera.update(0.75);
    EXPECT_EQ(camera.flashAlpha(), 0);
    EXPECT_EQ(flashDone, 1);

    camera.fade(static_cast<int>(0xFF000000u), 0.5, false, [&] { ++fadeDone; });
    camera.update(0.25);
    EXPECT_NEAR(camera.fadeAlpha(), 0.5, 1e-9);
    // The total of 0.75 s overshoots the 0.5 s fade: alpha must stop at 1 and the callback must
    // run once.
    camera.update(0.5);
    EXPECT_EQ(camera.fadeAlpha(), 1);  // a finished fade-out keeps covering
    EXPECT_EQ(fadeDone, 1);
    // The third argument reverses the direction, so cover starts at 1 and falls to 0. The last one
    // forces it past the fade still being held.
    camera.fade(static_cast<int>(0xFF000000u), 0.5, true, nullptr, true);
    EXPECT_EQ(camera.fadeAlpha(), 1);
    camera.update(0.5);
    EXPECT_EQ(camera.fadeAlpha(), 0);
}

TEST_F(CoreCamera, ShakeStaysWithinIntensityOnTheChosenAxisAndEnds) {
    // A fixed seed makes the random offsets the same in each run.
    FlxG::random.setInitialSeed(7);
    FlxCamera camera(0, 0, 200, 100);
    int done = 0;
    camera.shake(0.1, 0.5, [&] { ++done; }, true, FlxAxes::X);
    camera.shake(0.9, 5, nullptr, false);  // ignored without force while shaking
    double largest = 0;
    // 29 steps of 1/60 s reach about 0.483 s, just short of the 0.5 s duration. The two updates
    // after the loop pass the end with a margin for rounding.
    for (int i = 0; i < 29; ++i) {
        camera.update(1.0 / 60);
        // The bound is intensity times view width: 0.1·200 = 20.
        EXPECT_LE(std::abs(camera.shakeOffset().x), 20);
        EXPECT_EQ(camera.shakeOffset().y, 0);
        largest = std::max(largest, std::abs(camera.shakeOffset().x));
    }
    EXPECT_GT(largest, 0);
    EXPECT_EQ(done, 0);
    camera.update(1.0 / 60);
    camera.update(1.0 / 60);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(camera.shakeOffset().x, 0);
}

TEST_F(CoreCamera, TheListHoldsEachCameraOnceAndResetLeavesOne) {
    // Starts from a list holding a single camera, whatever earlier tests left behind.
    FlxG::cameras.reset();
    const auto main = FlxG::camera;
    const auto hud = std::make_shared<FlxCamera>();
    EXPECT_EQ(FlxG::cameras.add(hud, true), hud);
    FlxG::cameras.add(hud, true);  // already there: listed, and drawn to, once
    EXPECT_EQ(FlxG::cameras.list, (CameraList{main, hud}));
    EXPECT_EQ(FlxCamera::defaultCameras, (CameraList{main, hud}));
    // Removing the first camera destroys it and makes the remaining one current. The local pointer
    // keeps the object readable for the check below.
    FlxG::cameras.remove(main);
    EXPECT_EQ(FlxG::camera, hud);
    EXPECT_TRUE(main->destroyed());
    EXPECT_EQ(FlxCamera::defaultCameras, CameraList{hud});
    FlxG::cameras.reset();
    ASSERT_EQ(FlxG::cameras.list.size(), 1u);
    EXPECT_NE(FlxG::camera, hud);
    EXPECT_TRUE(hud->destroyed());
    EXPECT_EQ(FlxCamera::defaultCameras, FlxG::cameras.list);
}
