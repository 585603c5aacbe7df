// Rounding to Int through the one double-to-Int conversion.
#include "sys/HxMath.h"

#include "reflect/Value.h"

// Rounds while still in double and narrows to Int last.
int HxMath::floor(double x) { return Dyn::wrapToInt(std::floor(x)); }
int HxMath::ceil(double x) { return Dyn::wrapToInt(std::ceil(x)); }
int HxMath::round(double x) { return Dyn::wrapToInt(std::floor(x + 0.5)); }

double HxMath::min(double a, double b) {
    // Comparisons with NaN are false, so without this test min(NaN, 1) would give 1.
    if (std::isnan(a) || std::isnan(b)) return NaN;
    return a < b ? a : b;
}

double HxMath::max(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) return NaN;
    return a > b ? a : b;
}
