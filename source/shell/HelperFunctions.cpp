// Rounding through a 32-bit integer and Euclid's algorithm.
#include "shell/HelperFunctions.h"

#include <cmath>
#include <cstdint>

#include "reflect/Value.h"

double HelperFunctions::truncateFloat(double number, int precision) {
    const double p = std::pow(10.0, precision);
    return roundHalfUp(number * p) / p;
}

int HelperFunctions::roundHalfUp(double number) { return Dyn::wrapToInt(std::floor(number + 0.5)); }

int HelperFunctions::GCD(int a, int b) {
    std::int64_t x = a, y = b;  // 64-bit so that INT_MIN stays defined
    while (y != 0) {
        const std::int64_t rest = x % y;
        x = y;
        y = rest;
    }
    return static_cast<int>(x < 0 ? -x : x);
}
