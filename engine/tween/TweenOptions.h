// Options of a tween; designated initializers read well: {.ease = FlxEase::quadOut, .onComplete = ...}.
#pragma once

#include <functional>

#include "tween/FlxEase.h"

class FlxTween;

struct TweenOptions {
    EaseFunction ease = nullptr;                          // empty = linear
    double startDelay = 0;                                // s before the tween starts running
    std::function<void(FlxTween&)> onUpdate = nullptr;    // after each update's writes
    std::function<void(FlxTween&)> onComplete = nullptr;  // once, after the end values are written
};
