// The millisecond accuracy curve at the break points and between them.
#include <gtest/gtest.h>

#include <cmath>

#include "rhythm/AccuracyCurve.h"

TEST(AccuracyCurve, ValuesAtTimeScaleOne) {
    // Up to 5 ms a press keeps full weight, and just past it the curve drops at once to 0.999814.
    // From 65 ms to 180 ms it falls in a straight line from about 0 to -5.5, so 100 ms gives -5.5
    // * 35 / 115 = -1.673913. Beyond 180 ms it stays at -5.5.
    const std::pair<double, double> cases[] = {
        {0, 1},           {5, 1},           {5.0000001, 0.999814}, {10, 0.999389}, {20, 0.994945},
        {30, 0.970780},   {45, 0.787237},   {65, 1.0e-9},         {90, -1.195652}, {100, -1.673913},
        {166, -4.830435}, {180, -5.5},      {181, -5.5},          {1e9, -5.5},
    };
    for (const auto& [ms, weight] : cases) EXPECT_NEAR(AccuracyCurve::msWeight(ms, 1), weight, 2e-6) << ms;
}

TEST(AccuracyCurve, LateAndEarlyPressesWeighTheSame) {
    for (double ms : {3.0, 20.0, 45.0, 90.0, 166.0, 300.0})
        EXPECT_DOUBLE_EQ(AccuracyCurve::msWeight(-ms, 1), AccuracyCurve::msWeight(ms, 1)) << ms;
    EXPECT_LT(AccuracyCurve::msWeight(-150, 1), -3);  // a very late press is no full credit
}

TEST(AccuracyCurve, BreakPointsScaleWithTheTimeScale) {
    EXPECT_EQ(AccuracyCurve::msWeight(2.5, 0.5), 1);
    // The zero crossing scales with the 0.75 power of the time scale, while the 5 ms and 180 ms
    // ends scale directly: 180 * 0.5 = 90.
    EXPECT_NEAR(AccuracyCurve::msWeight(65 * std::pow(0.5, 0.75), 0.5), 0, 1e-8);
    EXPECT_EQ(AccuracyCurve::msWeight(90, 0.5), -5.5);
    EXPECT_NEAR(AccuracyCurve::msWeight(109.56, 333.0 / 166), 0, 1e-3);
    EXPECT_EQ(AccuracyCurve::msWeight(std::nan(""), 1), -5.5);
}

TEST(AccuracyCurve, ErrorFunctionApproximation) {
    EXPECT_NEAR(AccuracyCurve::erf(0), 1.0e-9, 1e-12);
    EXPECT_NEAR(AccuracyCurve::erf(1), std::erf(1.0), 2e-7);
    EXPECT_NEAR(AccuracyCurve::erf(-1), -std::erf(1.0), 2e-7);
}
