// Mouse injection: window -> game mapping, floored positions, left/right buttons, wheel per update.
#include <gtest/gtest.h>

#include "core/FlxG.h"
#include "display/FlxObject.h"
#include "input/FlxMouse.h"
#include "input/InputSystem.h"
#include "render/FlxCamera.h"

namespace {

class InputMouse : public ::testing::Test {
protected:
    void SetUp() override { InputSystem::reset(); }
    void TearDown() override {
        FlxG::camera = savedCamera_;
        InputSystem::setWindowToGame(nullptr);
        InputSystem::reset();
    }

    // A 200x100 camera drawn at (40, 20) on the game screen, zoomed 2x, scrolled to (1000, 500).
    std::shared_ptr<FlxCamera> useZoomedCamera() {
        auto camera = std::make_shared<FlxCamera>(40, 20, 200, 100, 2);
        camera->scroll.set(1000, 500);
        FlxG::camera = camera;
        return camera;
    }

    static void pointAt(double gameX, double gameY) {
        InputSystem::injectMouseMove(gameX, gameY);
        InputSystem::update();
    }

private:
    std::shared_ptr<FlxCamera> savedCamera_ = FlxG::camera;
};

}  // namespace

TEST_F(InputMouse, WindowPixelsMapToFlooredGamePixels) {
    InputSystem::setWindowToGame([](double wx, double wy, double& gx, double& gy) {
        gx = (wx - 10) / 2;  // letterbox 10 px, window at twice the game size
        gy = wy / 2;
    });
    struct Case {
        double wx, wy;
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

TEST_F(InputMouse, WorldPositionUndoesTheMainCamerasScrollAndZoom) {
    useZoomedCamera();
    struct Case {
        double gx, gy;
        int wx, wy;  // expected FlxG::mouse.x/y
    } cases[] = {
        {140, 70, 1100, 550},     // the picture centre sees the centre of the view
        {40, 20, 1050, 525},      // the picture's top-left corner
        {41, 21, 1050, 525},      // half a world pixel further: still floored
        {42, 22, 1051, 526},
        {39, 19, 1049, 524},      // left of the picture: floored toward minus infinity
    };
    for (const auto& c : cases) {
        pointAt(c.gx, c.gy);
        EXPECT_EQ(FlxG::mouse.x, c.wx) << c.gx;
        EXPECT_EQ(FlxG::mouse.y, c.wy) << c.gy;
        EXPECT_EQ(FlxG::mouse.screenX, static_cast<int>(c.gx));
    }
}

TEST_F(InputMouse, OverlapsUsesTheObjectsScrollFactorAndTheCamerasZoom) {
    auto camera = useZoomedCamera();
    FlxObject box(1090, 540, 20, 20);   // world px, around the view centre (1100, 550)
    FlxObject pinned(45, 20, 10, 10);   // scroll factor 0: stays in view coordinates
    pinned.scrollFactor.set(0, 0);
    struct Case {
        double gx, gy;
        bool onBox;
    } cases[] = {
        {140, 70, true},
        {120, 50, true},   // the box's top-left corner, zoomed: 140 - 10*2
        {119, 50, false},
        {159, 89, true},   // last pixel inside
        {160, 90, false},  // the far edge is outside
    };
    for (const auto& c : cases) {
        pointAt(c.gx, c.gy);
        EXPECT_EQ(FlxG::mouse.overlaps(box), c.onBox) << c.gx << "," << c.gy;
        EXPECT_EQ(FlxG::mouse.overlaps(box, camera.get()), c.onBox);
    }
    pointAt(40, 20);  // sf 0: world (50, 25) = view offset / zoom + centre, no scroll
    EXPECT_TRUE(FlxG::mouse.overlaps(pinned));
    EXPECT_FALSE(FlxG::mouse.overlaps(box));
}
