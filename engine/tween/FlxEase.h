// Easing functions: progress t in 0..1 -> eased progress; each is exactly 0 at t = 0 and 1 at t = 1.
#pragma once

#include <functional>

using EaseFunction = std::function<double(double t)>;

// Stateless curves that can be stored in an EaseFunction. Each Out form is its In form mirrored,
// out(t) = 1 - in(1 - t): quadIn(0.25) is 0.0625 and quadOut(0.75) is 0.9375. Back and elastic
// results leave 0..1 on the way, so a value driven by them passes beyond its start or end.
struct FlxEase {
    static double linear(double t);
    static double quadIn(double t);
    static double quadOut(double t);
    static double quadInOut(double t);
    static double cubeIn(double t);
    static double cubeOut(double t);
    static double cubeInOut(double t);
    static double quartIn(double t);
    static double quartOut(double t);
    static double quartInOut(double t);
    static double sineIn(double t);
    static double sineOut(double t);
    static double sineInOut(double t);
    static double circIn(double t);
    static double circOut(double t);
    static double circInOut(double t);
    static double expoIn(double t);
    static double expoOut(double t);
    static double expoInOut(double t);
    static double backIn(double t);
    static double backOut(double t);
    static double elasticIn(double t);
    static double elasticOut(double t);
    static double elasticInOut(double t);  // amplitude 1, period 0.4
};
