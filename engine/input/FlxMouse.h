// Mouse pointer and buttons per update, bound as FlxG::mouse. Positions: screenX/screenY in game
// pixels, x/y in world space of FlxG::camera, both rounded down. pressed/justPressed/justReleased
// are the left button.
#pragma once

#include "input/ButtonStateTable.h"
#include "math/FlxPoint.h"

class FlxCamera;
class FlxObject;

class FlxMouse {
public:
    enum Button { LEFT = 0, MIDDLE = 1, RIGHT = 2 };

    int x = 0, y = 0;              // world space of FlxG::camera
    int screenX = 0, screenY = 0;  // game pixels
    int wheel = 0;                 // this update's wheel steps, positive away from the user
    bool visible = true;           // system cursor shown; applied at the next input update
    bool enabled = true;           // false: button queries answer false
    long pressCount = 0;           // left-button presses so far; tells one press from the next

    bool pressed() const { return enabled && buttons_.pressed(LEFT); }
    bool justPressed() const { return enabled && buttons_.justPressed(LEFT); }
    bool justReleased() const { return enabled && buttons_.justReleased(LEFT); }
    bool pressedRight() const { return enabled && buttons_.pressed(RIGHT); }
    bool justPressedRight() const { return enabled && buttons_.justPressed(RIGHT); }
    bool justReleasedRight() const { return enabled && buttons_.justReleased(RIGHT); }
    bool pressedMiddle() const { return enabled && buttons_.pressed(MIDDLE); }
    bool justPressedMiddle() const { return enabled && buttons_.justPressed(MIDDLE); }

    // The pointer lies inside the object's hitbox as `camera` (null = FlxG::camera) shows it, with the
    // object's scroll factor and the camera's zoom applied.
    bool overlaps(const FlxObject& object, const FlxCamera* camera = nullptr) const;
    // The pointer in world space of `camera` (null = FlxG::camera) for a scroll factor; not rounded.
    FlxPoint getWorldPosition(const FlxCamera* camera = nullptr, const FlxPoint& scrollFactor = FlxPoint(1, 1)) const;

    // Fed by InputSystem.
    void setGamePosition(double gameX, double gameY);  // game pixels
    void setButton(Button button, bool down) { buttons_.setDown(button, down); }
    void addWheel(int steps) { pendingWheel_ += steps; }
    void update();  // applies buttons and wheel, recomputes x/y for the current camera
    void reset();

private:
    ButtonStateTable buttons_{3};
    double gameX_ = 0, gameY_ = 0;
    int pendingWheel_ = 0;
};
