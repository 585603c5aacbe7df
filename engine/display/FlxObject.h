// An object with a hitbox in world space, an angle, a scroll factor and simple motion
// (velocity, acceleration, drag).
#pragma once

#include "core/FlxBasic.h"
#include "math/FlxAxes.h"
#include "math/FlxPoint.h"

class FlxCamera;

class FlxObject : public FlxBasic {
public:
    FlxObject(double x = 0, double y = 0, double width = 0, double height = 0);

    double x, y;           // hitbox top-left (world px)
    double width, height;  // hitbox size (px); independent of any graphic
    double angle = 0;      // degrees, clockwise, about the origin
    FlxPoint scrollFactor{1, 1};  // (0, 0) pins the object to its camera
    FlxPoint velocity, acceleration, drag;  // px/s, px/s², px/s²
    bool moves = true;

    virtual void setPosition(double newX = 0, double newY = 0);
    void setSize(double newWidth, double newHeight);
    FlxPoint getMidpoint() const;  // hitbox centre (world px)
    // Position as the camera shows it before zoom: (x − scroll.x·sf.x, y − scroll.y·sf.y). Null = FlxG.camera.
    FlxPoint getScreenPosition(const FlxCamera* camera = nullptr) const;
    // The hitboxes intersect; touching edges do not count.
    bool overlaps(const FlxObject& other) const;
    // Centres the hitbox on the game screen along the given axes.
    virtual FlxObject& screenCenter(FlxAxes axes = FlxAxes::XY);

    void update(double elapsed) override;  // motion (while moves)
    // Enters x, y, width, height, angle, velocity, acceleration, drag and scrollFactor in the property tables.
    static void registerReflection();
    void updateMotion(double elapsed);     // s
};
