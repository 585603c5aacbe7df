// Mouse state per update; binds FlxG::mouse.
#include "input/FlxMouse.h"

#include <cmath>

#include "core/FlxG.h"

static FlxMouse mouseInstance;
FlxMouse& FlxG::mouse = mouseInstance;

void FlxMouse::setGamePosition(double gameX, double gameY) {
    gameX_ = gameX;
    gameY_ = gameY;
}

void FlxMouse::update() {
    buttons_.update();
    wheel = pendingWheel_;
    pendingWheel_ = 0;
    screenX = static_cast<int>(std::floor(gameX_));
    screenY = static_cast<int>(std::floor(gameY_));
    x = screenX;
    y = screenY;
}

void FlxMouse::reset() {
    buttons_.reset();
    pendingWheel_ = 0;
    wheel = 0;
}
