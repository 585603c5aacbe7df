// Conversions of dynamic values to Int, Float, Bool and text.
#include <gtest/gtest.h>

#include "json/Json.h"
#include "reflect/Value.h"

#include <cmath>
#include <limits>

TEST(DataValue, Conversions) {
    // Each row holds one value with the result expected from all four conversions, so a new rule
    // for one type is added as one row.
    struct Case {
        Value value;
        int asInt;
        double asFloat;
        bool asBool;
        const char* asText;
    };
    // 4294967297 is 2^32 + 1, so it wraps to 1. Reading " -0x10" stops at the x and leaves -0,
    // which counts as 0. One third is written with 15 significant digits.
    const Case cases[] = {
        {Value(), 0, 0, false, "null"},
        {Value(true), 1, 1, true, "true"},
        {Value(false), 0, 0, false, "false"},
        {Value(0), 0, 0, false, "0"},
        {Value(-3), -3, -3, true, "-3"},
        {Value(2.9), 2, 2.9, true, "2.9"},
        {Value(-2.9), -2, -2.9, true, "-2.9"},  // truncated toward zero
        {Value(0.0), 0, 0, false, "0"},
        {Value(4294967297.0), 1, 4294967297.0, true, "4294967297"},  // wraps modulo 2^32
        {Value(1.0 / 3.0), 0, 1.0 / 3.0, true, "0.333333333333333"},
        {Value("12.5px"), 12, 12.5, true, "12.5px"},
        {Value(" -0x10"), 0, 0, true, " -0x10"},  // strings read as decimal numbers only
        {Value(""), 0, 0, true, ""},  // a string is true even when empty; its number is NaN -> Int 0
        {Json::parse("[1,2.5]"), 0, 0, true, "[1,2.5]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asText);
        EXPECT_EQ(Dyn::toInt(c.value), c.asInt);
        // NaN equals nothing, itself included, so the row with the empty text needs its own check
        // and its float column is not used.
        if (c.value.is_string() && c.asText[0] == '\0') EXPECT_TRUE(std::isnan(Dyn::toFloat(c.value)));
        else EXPECT_DOUBLE_EQ(Dyn::toFloat(c.value), c.asFloat);
        EXPECT_EQ(Dyn::toBool(c.value), c.asBool);
        EXPECT_EQ(Dyn::toString(c.value), c.asText);
    }
}

TEST(DataValue, NonFiniteFloats) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // NaN and infinity have no integer value, and casting them directly is undefined in C++, so
    // the conversion has to return 0 itself.
    EXPECT_EQ(Dyn::toInt(Value(nan)), 0);
    EXPECT_EQ(Dyn::toInt(Value(inf)), 0);
    EXPECT_TRUE(Dyn::toBool(Value(nan)));  // only null, false and 0 are false
    EXPECT_EQ(Dyn::toString(Value(nan)), "NaN");
    EXPECT_EQ(Dyn::toString(Value(-inf)), "-Infinity");
}

TEST(DataValue, IntegersBeyond32BitsAreFloats) {
    // 3000000000 is above 2147483647 and so is not an Int. Converting it wraps: 3000000000 -
    // 4294967296 = -1294967296. The text keeps the full number, without exponent or fraction.
    const Value big = Json::parse("3000000000");
    EXPECT_FALSE(Dyn::isInt(big));
    EXPECT_EQ(Dyn::toInt(big), -1294967296);
    EXPECT_EQ(Dyn::toString(big), "3000000000");
    // The lowest 32-bit number still counts as an Int, so the range includes its end.
    EXPECT_TRUE(Dyn::isInt(Json::parse("-2147483648")));
}
