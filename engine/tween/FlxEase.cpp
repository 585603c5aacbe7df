// Easing formulas. The transcendental ones pin t = 0 and t = 1 to exactly 0 and 1.
#include "tween/FlxEase.h"

#include <cmath>
#include <numbers>

namespace {
// Each formula is a pure function from progress t to eased progress, with no state between calls.
// The polynomial and circ ones hit 0 and 1 through their own arithmetic, while those built on sin,
// cos or pow, and the back pair, pass their result through pinned(). The InOut forms switch
// formula or sign at t = 0.5, where both halves give 0.5.
constexpr double PI = std::numbers::pi;
// Depth of the swing past the range: backIn(0.5) = 0.25 * (1.35079 - 1.70158), about -0.088, and
// backOut(0.5) mirrors it at about 1.088.
constexpr double BACK_OVERSHOOT = 1.70158;
constexpr double ELASTIC_PERIOD = 0.4;  // amplitude 1

// The raw value is computed before the call, even at the ends. Without the pin expoIn(0) would
// return 2^-10, about 0.001, and a tween would not start from its exact start value.
double pinned(double t, double value) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return value;
}

// One elastic swing around u = 0 (u in -0.5..0.5): the half-wave used by elasticInOut.
double elasticWave(double u) { return std::sin((u - ELASTIC_PERIOD / 4) * (2 * PI) / ELASTIC_PERIOD); }
}  // namespace

double FlxEase::linear(double t) { return t; }

double FlxEase::quadIn(double t) { return t * t; }
double FlxEase::quadOut(double t) { return 1 - (1 - t) * (1 - t); }
double FlxEase::quadInOut(double t) { return t < 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t); }

double FlxEase::cubeIn(double t) { return t * t * t; }
double FlxEase::cubeOut(double t) { return 1 + (t - 1) * (t - 1) * (t - 1); }
double FlxEase::cubeInOut(double t) { return t < 0.5 ? 4 * t * t * t : 1 + 4 * (t - 1) * (t - 1) * (t - 1); }

double FlxEase::quartIn(double t) { return t * t * t * t; }
double FlxEase::quartOut(double t) { return 1 - (t - 1) * (t - 1) * (t - 1) * (t - 1); }
double FlxEase::quartInOut(double t) { return t < 0.5 ? 8 * t * t * t * t : 1 - 8 * std::pow(t - 1, 4); }

double FlxEase::sineIn(double t) { return pinned(t, 1 - std::cos(t * PI / 2)); }
double FlxEase::sineOut(double t) { return pinned(t, std::sin(t * PI / 2)); }
double FlxEase::sineInOut(double t) { return pinned(t, (1 - std::cos(t * PI)) / 2); }

// The root needs t <= 1; beyond that its argument turns negative and the result is NaN.
double FlxEase::circIn(double t) { return 1 - std::sqrt(1 - t * t); }
double FlxEase::circOut(double t) { return std::sqrt(1 - (t - 1) * (t - 1)); }
double FlxEase::circInOut(double t) {
    return t < 0.5 ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (1 + std::sqrt(1 - 4 * (t - 1) * (t - 1))) / 2;
}

double FlxEase::expoIn(double t) { return pinned(t, std::pow(2, 10 * (t - 1))); }
double FlxEase::expoOut(double t) { return pinned(t, 1 - std::pow(2, -10 * t)); }
double FlxEase::expoInOut(double t) {
    return pinned(t, t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : 1 - std::pow(2, 10 - 20 * t) / 2);
}

double FlxEase::backIn(double t) { return pinned(t, t * t * ((BACK_OVERSHOOT + 1) * t - BACK_OVERSHOOT)); }
double FlxEase::backOut(double t) {
    double u = t - 1;
    return pinned(t, 1 + u * u * ((BACK_OVERSHOOT + 1) * u + BACK_OVERSHOOT));
}

double FlxEase::elasticIn(double t) {
    return pinned(t, -std::pow(2, 10 * (t - 1)) * std::sin((t - 1 - ELASTIC_PERIOD / 4) * (2 * PI) / ELASTIC_PERIOD));
}
// The quarter-period shift makes the sine -1 at t = 0, so the curve starts at 1 * -1 + 1 = 0 and
// then swings around 1 with shrinking amplitude.
double FlxEase::elasticOut(double t) {
    return pinned(t, std::pow(2, -10 * t) * std::sin((t - ELASTIC_PERIOD / 4) * (2 * PI) / ELASTIC_PERIOD) + 1);
}
double FlxEase::elasticInOut(double t) {
    double u = t - 0.5;
    return pinned(t, t < 0.5 ? -0.5 * std::pow(2, 10 * u) * elasticWave(u) : 0.5 * std::pow(2, -10 * u) * elasticWave(u) + 1);
}
