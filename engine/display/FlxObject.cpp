// Hitbox geometry and the motion rule of world objects.
#include "display/FlxObject.h"

#include "core/FlxG.h"
#include "display/ReflectPoint.h"
#include "reflect/ClassRegistry.h"
#include "render/FlxCamera.h"

namespace {

// One axis: v' = v + a·dt, or drag toward 0 without crossing it; returns the distance moved.
double moveAxis(double& velocity, double accel, double drag, double dt) {
    double v = velocity;
    double next = v;
    // Acceleration wins: drag acts only on an axis whose acceleration is exactly 0.
    if (accel != 0) {
        next = v + accel * dt;
    } else if (drag != 0) {
        double slow = drag * dt;
        // With drag 100 and dt 0.1 the step is 10, so 30 becomes 20, -30 becomes -20, and 5 stops
        // at 0 instead of turning back.
        next = v > slow ? v - slow : v < -slow ? v + slow : 0;
    }
    velocity = next;
    // The mean of old and new velocity is exact for constant acceleration: from rest, 100 px/s²
    // over 0.5 s moves 12.5 px.
    return dt * (v + next) / 2;
}

}  // namespace

void FlxObject::registerReflection() {
    // A function-local static runs its initialiser once, so repeated calls do not register the
    // members again.
    static const bool registered = [] {
        auto builder = ClassRegistry::define<FlxObject>("FlxObject");
        builder.member("x", &FlxObject::x)
            .member("y", &FlxObject::y)
            .member("width", &FlxObject::width)
            .member("height", &FlxObject::height)
            .member("angle", &FlxObject::angle)
            .member("moves", &FlxObject::moves);
        ReflectPoint::field(builder, "velocity", &FlxObject::velocity);
        ReflectPoint::field(builder, "acceleration", &FlxObject::acceleration);
        ReflectPoint::field(builder, "drag", &FlxObject::drag);
        ReflectPoint::field(builder, "scrollFactor", &FlxObject::scrollFactor);
        return true;
    }();
    (void)registered;
}

namespace {
// Registers during static initialisation; the comma expression only turns the void call into a
// value.
const bool objectReflected = (FlxObject::registerReflection(), true);
}  // namespace

FlxObject::FlxObject(double x_, double y_, double width_, double height_)
    : x(x_), y(y_), width(width_), height(height_) {}

void FlxObject::setPosition(double newX, double newY) {
    x = newX;
    y = newY;
}

void FlxObject::setSize(double newWidth, double newHeight) {
    width = newWidth;
    height = newHeight;
}

FlxPoint FlxObject::getMidpoint() const { return FlxPoint(x + width / 2, y + height / 2); }

FlxPoint FlxObject::getScreenPosition(const FlxCamera* camera) const {
    if (!camera) camera = FlxG::camera.get();
    // With no camera at all, the world position is returned unchanged.
    if (!camera) return FlxPoint(x, y);
    // At x = 300, scroll 100 and factor 0.5, the result is 250.
    return FlxPoint(x - camera->scroll.x * scrollFactor.x, y - camera->scroll.y * scrollFactor.y);
}

bool FlxObject::overlaps(const FlxObject& other) const {
    // Strict comparisons leave out touching edges: a box spanning 0 to 10 does not overlap one
    // starting at 10.
    return x < other.x + other.width && other.x < x + width && y < other.y + other.height &&
           other.y < y + height;
}

FlxObject& FlxObject::screenCenter(FlxAxes axes) {
    // Goes through the virtual setPosition, so an override also sees the move; the other
    // coordinate is passed back unchanged.
    if (hasX(axes)) setPosition((FlxG::width - width) / 2, y);
    if (hasY(axes)) setPosition(x, (FlxG::height - height) / 2);
    return *this;
}

void FlxObject::update(double elapsed) {
    if (destroyed()) return;
    if (moves) updateMotion(elapsed);
}

void FlxObject::updateMotion(double elapsed) {
    x += moveAxis(velocity.x, acceleration.x, drag.x, elapsed);
    y += moveAxis(velocity.y, acceleration.y, drag.y, elapsed);
}
