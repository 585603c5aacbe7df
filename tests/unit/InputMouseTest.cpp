// Mouse injection: window -> game mapping, floored positions, left/right buttons, wheel per update.
#include <gtest/gtest.h>

#include "core/FlxG.h"
#include "input/FlxMouse.h"
#include "input/InputSystem.h"

namespace {

// Injects mouse events into InputSystem and reads the result back from FlxG::mouse after update().
// Input state is global, so the fixture resets it around each test and removes the window mapping
// a test may have installed.
class InputMouse : public ::testing::Test {
protected:
    void SetUp() override { InputSystem::reset(); }
    void TearDown() override {
        InputSystem::setWindowToGame(nullptr);
        InputSystem::reset();
    }
};

}  // namespace

TEST_F(InputMouse, WindowPixelsMapToFlooredGamePixels) {
    InputSystem::setWindowToGame([](double wx, double wy, double& gx, double& gy) {
        gx = (wx - 10) / 2;  // letterbox 10 px, window at twice the game size
        gy = wy / 2;
    });
    struct Case {
        double wx, wy;
        // Negative positions tell flooring from truncation: wx 9 gives (9 - 10) / 2 = -0.5, which
        // must become -1, not 0.
        int gx, gy;
    } cases[] = {{10, 0, 0, 0}, {13, 5, 1, 2}, {9, 0, -1, 0}, {2570, 1439, 1280, 719}};
    for (const auto& c : cases) {
        InputSystem::injectMouseMove(c.wx, c.wy);
        InputSystem::update();
        EXPECT_EQ(FlxG::mouse.screenX, c.gx) << c.wx;
        EXPECT_EQ(FlxG::mouse.screenY, c.gy) << c.wy;
    }
}

TEST_F(InputMouse, ButtonsAndWheelPerUpdate) {
    InputSystem::injectMouseButton(FlxMouse::LEFT, true);
    InputSystem::injectMouseButton(FlxMouse::LEFT, false);
    InputSystem::injectMouseWheel(2);
    InputSystem::injectMouseWheel(-1);
    // Both button events arrive before one update, yet neither is lost: this update shows the
    // press and the next one the release. Wheel steps add up, 2 - 1 = 1, and count for one update.
    InputSystem::update();
    EXPECT_TRUE(FlxG::mouse.justPressed());
    EXPECT_EQ(FlxG::mouse.wheel, 1);
    EXPECT_FALSE(FlxG::mouse.pressedRight());
    InputSystem::update();
    EXPECT_TRUE(FlxG::mouse.justReleased());
    EXPECT_EQ(FlxG::mouse.wheel, 0);

    InputSystem::injectMouseButton(FlxMouse::RIGHT, true);
    InputSystem::injectMouseButton(7, true);  // unknown buttons are ignored
    InputSystem::update();
    EXPECT_TRUE(FlxG::mouse.justPressedRight());
    EXPECT_FALSE(FlxG::mouse.pressed());
}
