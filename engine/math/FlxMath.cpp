// Numeric helpers.
#include "math/FlxMath.h"

#include <algorithm>
#include <cmath>

// Stateless arithmetic on doubles, each result computed from the arguments alone.
double FlxMath::roundDecimal(double value, int digits) {
    const double mult = std::pow(10.0, digits);
    // Halves go up, also below zero: with 0 digits, 2.5 gives 3 and -2.5 gives -2.
    return std::floor(value * mult + 0.5) / mult;
}

double FlxMath::remapToRange(double value, double start1, double stop1, double start2, double stop2) {
    return start2 + (value - start1) * ((stop2 - start2) / (stop1 - start1));
}

// The lower limit is applied last, so it wins if min exceeds max.
double FlxMath::bound(double value, double min, double max) { return std::max(min, std::min(max, value)); }

double FlxMath::lerp(double a, double b, double ratio) { return a + ratio * (b - a); }

bool FlxMath::inBounds(double value, double min, double max) { return value >= min && value <= max; }
