// The accuracy curve: full credit up to 5 ms, an erf slope to zero at 65 ms, a line to -5.5 at 180 ms
// (break points scaled by the time scale).
#include "rhythm/AccuracyCurve.h"

#include <cmath>

double AccuracyCurve::erf(double x) {
    const double sign = x < 0 ? -1.0 : 1.0;
    const double ax = std::fabs(x);
    const double t = 1.0 / (ax * p + 1.0);
    const double e = std::exp(-ax * ax);
    const double y = ((((t * a5 + a4) * t + a3) * t + a2) * t + a1) * t;
    return (1.0 - e * y) * sign;
}

double AccuracyCurve::msWeight(double errorMs, double timeScale) {
    const double m = std::fabs(errorMs);  // a late press weighs like an early one
    const double fullCredit = timeScale * 5;
    const double missLimit = timeScale * 180;
    const double k = std::pow(timeScale, 0.75);
    const double zeroCrossing = k * 65;
    const double spread = k * 22.7;
    const double missWeight = -5.5;
    if (m <= fullCredit) return 1;
    if (m <= zeroCrossing) return erf((zeroCrossing - m) / spread);
    if (m <= missLimit) return ((m - zeroCrossing) * missWeight) / (missLimit - zeroCrossing);
    return missWeight;
}
