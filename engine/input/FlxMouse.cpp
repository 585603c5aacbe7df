// Mouse state per update; binds FlxG::mouse.
#include "input/FlxMouse.h"

#include <cmath>

#include "core/FlxG.h"
#include "display/FlxObject.h"
#include "render/FlxCamera.h"

static FlxMouse mouseInstance;
FlxMouse& FlxG::mouse = mouseInstance;

void FlxMouse::setGamePosition(double gameX, double gameY) {
    gameX_ = gameX;
    gameY_ = gameY;
}

void FlxMouse::update() {
    buttons_.update();
    if (buttons_.justPressed(LEFT)) ++pressCount;
    wheel = pendingWheel_;
    pendingWheel_ = 0;
    screenX = static_cast<int>(std::floor(gameX_));
    screenY = static_cast<int>(std::floor(gameY_));
    FlxPoint world = getWorldPosition();
    x = static_cast<int>(std::floor(world.x));
    y = static_cast<int>(std::floor(world.y));
}

// Inverse of the camera's view transform v = c + (p - scroll*sf - c)*zoom, with v relative to the
// camera's top-left on the game screen (the camera's angle is not undone).
FlxPoint FlxMouse::getWorldPosition(const FlxCamera* camera, const FlxPoint& sf) const {
    if (!camera) camera = FlxG::camera.get();
    if (!camera) return FlxPoint(gameX_, gameY_);
    const double cx = camera->width / 2.0, cy = camera->height / 2.0;
    const double zoom = camera->zoom();
    return FlxPoint((gameX_ - camera->x - cx) / zoom + cx + camera->scroll.x * sf.x,
                    (gameY_ - camera->y - cy) / zoom + cy + camera->scroll.y * sf.y);
}

bool FlxMouse::overlaps(const FlxObject& object, const FlxCamera* camera) const {
    FlxPoint p = getWorldPosition(camera, object.scrollFactor);
    return p.x >= object.x && p.x < object.x + object.width && p.y >= object.y && p.y < object.y + object.height;
}

void FlxMouse::reset() {
    buttons_.reset();
    pendingWheel_ = 0;
    wheel = 0;
}
