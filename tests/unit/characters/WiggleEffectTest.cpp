// The wiggle effect's controller (settings into uniforms, the clock) and the CPU reference of the
// five sampling patterns.
#include <gtest/gtest.h>

#include <cmath>

#include "characters/WiggleEffect.h"

namespace {
// Checks the wiggle effect from two sides: a controller whose setters and clock leave their values
// in shader parameters, and a CPU function that works out the shifted sampling point. The
// controller tests change the effect and read the parameter back through the helper here. It
// returns an empty vector when the parameter is absent, so an absent parameter and one without a
// value look the same to these tests. The sampling tests need no effect object, since pattern,
// position, time, speed, frequency and amplitude are plain arguments.
std::vector<double> uniform(const WiggleEffect& effect, const std::string& name) {
    const auto* parameter = effect.shader->findParam(name);
    return parameter ? parameter->value : std::vector<double>{};
}
}  // namespace

TEST(WiggleEffect, StartsWithOnlyTheClockSet) {
    WiggleEffect effect;
    EXPECT_EQ(effect.effectType, WiggleEffectType::DREAMY);
    EXPECT_EQ(uniform(effect, "uTime"), std::vector<double>{0});
    for (const char* name : {"effectType", "uSpeed", "uFrequency", "uWaveAmplitude"})
        EXPECT_TRUE(uniform(effect, name).empty()) << name;
    // Elapsed values add up as given: 600 + 600 must read 1200, with no wrap at a full period.
    effect.update(600);
    effect.update(600);
    EXPECT_EQ(uniform(effect, "uTime"), std::vector<double>{1200});
}

TEST(WiggleEffect, SettersWriteTheirUniform) {
    WiggleEffect effect;
    EXPECT_EQ(effect.set_effectType(WiggleEffectType::FLAG), WiggleEffectType::FLAG);
    EXPECT_EQ(uniform(effect, "effectType"), std::vector<double>{4});
    EXPECT_EQ(effect.shader->findParam("effectType")->type, FlxGraphicsShader::Parameter::Type::Int);
    // Going back to the starting pattern must still write 0; a setter that skipped it would leave
    // the 4 from FLAG in the uniform.
    effect.set_effectType(WiggleEffectType::DREAMY);
    EXPECT_EQ(uniform(effect, "effectType"), std::vector<double>{0});
    EXPECT_EQ(effect.set_waveAmplitude(0.1), 0.1);
    EXPECT_EQ(effect.waveAmplitude, 0.1);
    EXPECT_EQ(uniform(effect, "uWaveAmplitude"), std::vector<double>{0.1});
    effect.set_waveSpeed(2);
    effect.set_waveFrequency(3);
    EXPECT_EQ(uniform(effect, "uSpeed"), std::vector<double>{2});
    EXPECT_EQ(uniform(effect, "uFrequency"), std::vector<double>{3});
}

TEST(WiggleEffect, AnEmptiedClockStartsAgainFromZero) {
    WiggleEffect effect;
    // With no element to add to, update must begin from 0, so a single step of 0.5 reads 0.5.
    effect.shader->param("uTime").value.clear();
    effect.update(0.5);
    EXPECT_EQ(uniform(effect, "uTime"), std::vector<double>{0.5});
}

TEST(WiggleShader, SamplingPatterns) {
    struct Case {
        int type;
        double u, v, t, s, f, a;
        double expectU, expectV;
    };
    const double k = 0.05;
    const Case cases[] = {
        {0, 0.5, 0.25, 0, 1, 2, k, 0.5 + k * std::sin(0.5), 0.25},  // rows slide sideways
        {1, 0.5, 0.25, 0, 1, 2, k, 0.5, 0.25 + k * std::sin(1.0)},  // columns slide up and down
        {2, 0.5, 0.25, 1, 2, 2, k, 0.5 + k * std::sin(1.0 + 2), 0.25},
        {3, 0.5, 0.25, 1, 2, 2, k, 0.5, 0.25 + k * std::sin(0.5 + 2)},
        {4, 0.5, 0.25, 1, 1, 2, k, 0.5 + k * std::sin(1.0 + 1.25 + 1), 0.25 + k * std::sin(0.5 + 5 + 1)},
        {7, 0.5, 0.25, 1, 1, 2, k, 0.5, 0.25},  // unknown pattern: unchanged
    };
    for (const Case& c : cases) {
        const WiggleCoord got = WiggleShader::sampleCoordinate(c.type, c.u, c.v, c.t, c.s, c.f, c.a);
        EXPECT_NEAR(got.u, c.expectU, 1e-12) << c.type;
        EXPECT_NEAR(got.v, c.expectV, 1e-12) << c.type;
    }
    // A literal result guards against the table repeating a wrong formula: 0.05·sin(0.5) is about
    // 0.02397, which puts u near 0.52397.
    const WiggleCoord dreamy = WiggleShader::sampleCoordinate(0, 0.5, 0.25, 0, 1, 2, 0.05);
    EXPECT_NEAR(dreamy.u, 0.524, 0.0005);
}

TEST(WiggleShader, ZeroAmplitudeSamplesInPlace) {
    // Zero amplitude turns the added offset into exactly 0, so patterns 0 to 4 can be compared
    // without a tolerance.
    for (int type = 0; type < 5; ++type) {
        const WiggleCoord got = WiggleShader::sampleCoordinate(type, 0.3, 0.7, 12, 3, 9, 0);
        EXPECT_EQ(got.u, 0.3) << type;
        EXPECT_EQ(got.v, 0.7) << type;
    }
}
