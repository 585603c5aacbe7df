// The game's Math: rounding that returns Int, and the float helpers with their NaN rules.
#pragma once

#include <cmath>
#include <limits>

struct HxMath {
    static constexpr double PI = 3.141592653589793;
    static constexpr double POSITIVE_INFINITY = std::numeric_limits<double>::infinity();
    static constexpr double NEGATIVE_INFINITY = -std::numeric_limits<double>::infinity();
    static constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

    // Int results wrap modulo 2^32; NaN and infinities give 0.
    static int floor(double x);
    static int ceil(double x);
    static int round(double x);  // halves up: round(-0.5) == 0, round(2.5) == 3
    static double fround(double x) { return std::floor(x + 0.5); }
    static double ffloor(double x) { return std::floor(x); }
    static double fceil(double x) { return std::ceil(x); }

    static double abs(double x) { return std::fabs(x); }
    // NaN when either is NaN.
    static double min(double a, double b);
    static double max(double a, double b);
    static double pow(double b, double e) { return std::pow(b, e); }
    static double exp(double x) { return std::exp(x); }
    static double sqrt(double x) { return std::sqrt(x); }
    static double sin(double x) { return std::sin(x); }
    static double cos(double x) { return std::cos(x); }
    static bool isNaN(double x) { return std::isnan(x); }
    static bool isFinite(double x) { return std::isfinite(x); }
};
