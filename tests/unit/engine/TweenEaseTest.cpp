// Eases: exact ends and the midpoint of every curve; the elastic curve overshoots both ways.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "tween/FlxEase.h"

namespace {

struct EaseCase {
    const char* name;
    double (*ease)(double);
    double half;  // value at t = 0.5
};

// The expected midpoints are worked out here by hand rather than through FlxEase. An Out curve is
// its In curve turned around: cubeIn gives 0.5^3 = 0.125, so cubeOut gives 1 - 0.125 = 0.875.
// InOut curves pass through 0.5.
const EaseCase kEases[] = {
    {"linear", FlxEase::linear, 0.5},
    {"quadIn", FlxEase::quadIn, 0.25},
    {"quadOut", FlxEase::quadOut, 0.75},
    {"quadInOut", FlxEase::quadInOut, 0.5},
    {"cubeIn", FlxEase::cubeIn, 0.125},
    {"cubeOut", FlxEase::cubeOut, 0.875},
    {"cubeInOut", FlxEase::cubeInOut, 0.5},
    {"quartIn", FlxEase::quartIn, 0.0625},
    {"quartOut", FlxEase::quartOut, 0.9375},
    {"quartInOut", FlxEase::quartInOut, 0.5},
    {"sineIn", FlxEase::sineIn, 1 - std::sqrt(0.5)},
    {"sineOut", FlxEase::sineOut, std::sqrt(0.5)},
    {"sineInOut", FlxEase::sineInOut, 0.5},
    {"circIn", FlxEase::circIn, 1 - std::sqrt(0.75)},
    {"circOut", FlxEase::circOut, std::sqrt(0.75)},
    {"circInOut", FlxEase::circInOut, 0.5},
    {"expoIn", FlxEase::expoIn, 1.0 / 32},
    {"expoOut", FlxEase::expoOut, 1 - 1.0 / 32},
    {"expoInOut", FlxEase::expoInOut, 0.5},
    {"backIn", FlxEase::backIn, 0.25 * (2.70158 * 0.5 - 1.70158)},
    {"backOut", FlxEase::backOut, 1 + 0.25 * (2.70158 * -0.5 + 1.70158)},
    {"elasticIn", FlxEase::elasticIn, -std::pow(2, -5) * std::sin((-0.6) * 2 * std::numbers::pi / 0.4)},
    {"elasticOut", FlxEase::elasticOut, std::pow(2, -5) * std::sin(0.4 * 2 * std::numbers::pi / 0.4) + 1},
    {"elasticInOut", FlxEase::elasticInOut, 0.5},
};

}  // namespace

TEST(TweenEase, ExactEndsAndMidpoints) {
    for (const auto& c : kEases) {
        // The ends are compared without tolerance. The bare formula 2^(10(t - 1)), which gives
        // expoIn its 1/32 at the midpoint, would give about 0.00098 at t = 0 and fail here.
        EXPECT_EQ(c.ease(0.0), 0.0) << c.name;
        EXPECT_EQ(c.ease(1.0), 1.0) << c.name;
        EXPECT_NEAR(c.ease(0.5), c.half, 1e-12) << c.name;
    }
}

// The InOut curves share the midpoint 0.5, so only points off the middle tell them apart. At 0.75,
// for example, cubeInOut gives 1 + 4 * (-0.015625) = 0.9375 while quadInOut gives 0.875.
TEST(TweenEase, FormulasAtQuarterPoints) {
    EXPECT_NEAR(FlxEase::quadInOut(0.25), 2 * 0.0625, 1e-15);
    EXPECT_NEAR(FlxEase::quadInOut(0.75), 1 - 2 * 0.0625, 1e-15);
    EXPECT_NEAR(FlxEase::cubeInOut(0.75), 1 + 4 * std::pow(-0.25, 3), 1e-15);
    EXPECT_NEAR(FlxEase::quartInOut(0.25), 8 * std::pow(0.25, 4), 1e-15);
    EXPECT_NEAR(FlxEase::expoInOut(0.25), std::pow(2, -5) / 2, 1e-15);
    EXPECT_NEAR(FlxEase::expoInOut(0.75), 1 - std::pow(2, -5) / 2, 1e-15);
    // 1 - 2^(-10 * 0.1) = 1 - 2^-1 = 0.5.
    EXPECT_NEAR(FlxEase::expoOut(0.1), 0.5, 1e-15);
}

TEST(TweenEase, ElasticInOutOvershootsAtBothEnds) {
    // Starting at 0 and 1 means these move only when a sample leaves the normal range.
    double lowest = 0, highest = 1;
    for (int i = 0; i <= 1000; ++i) {
        double v = FlxEase::elasticInOut(i / 1000.0);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
    }
    EXPECT_LT(lowest, -0.05);
    EXPECT_GT(highest, 1.05);
    EXPECT_NEAR(FlxEase::elasticInOut(0.25) + FlxEase::elasticInOut(0.75), 1.0, 1e-12);  // point-symmetric
}
