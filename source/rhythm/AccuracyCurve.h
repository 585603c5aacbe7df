// Weight of a tap in the "Complex" accuracy mode: a smooth function of the timing error.
#pragma once

class AccuracyCurve {
public:
    // Coefficients of the five-term rational approximation of the error function.
    static constexpr double a1 = 0.254829592;
    static constexpr double a2 = -0.284496736;
    static constexpr double a3 = 1.421413741;
    static constexpr double a4 = -1.453152027;
    static constexpr double a5 = 1.061405429;
    static constexpr double p = 0.3275911;

    static double erf(double x);
    // Weight from -5.5 (miss) to 1 (near perfect) of a hit `errorMs` away from its note, at the
    // song clock's time scale. Early and late errors weigh the same: only the size counts.
    static double msWeight(double errorMs, double timeScale);
};
