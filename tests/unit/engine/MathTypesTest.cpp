// Rectangles, colours, sorting, rounding and the seeded random generator.
#include <gtest/gtest.h>

#include "core/FlxG.h"
#include "math/FlxColor.h"
#include "math/FlxMath.h"
#include "math/FlxPoint.h"
#include "math/FlxRandom.h"
#include "math/FlxRect.h"
#include "math/FlxSort.h"

#include <memory>
#include <set>
#include <vector>

// Whole numbers print without a decimal point, and 0.1 prints as written, not with the extra
// digits of its binary value.
TEST(MathTypes, RectTextForm) {
    EXPECT_EQ(FlxRect(1, 2.5, 100, 0.1).toString(), "(x: 1 | y: 2.5 | w: 100 | h: 0.1)");
    EXPECT_EQ(FlxRect().toString(), "(x: 0 | y: 0 | w: 0 | h: 0)");
}

TEST(MathTypes, RectOverlapAndIntersection) {
    const FlxRect a(0, 0, 10, 10);
    EXPECT_TRUE(a.overlaps(FlxRect(9, 9, 5, 5)));
    EXPECT_FALSE(a.overlaps(FlxRect(10, 0, 5, 5)));  // touching edges do not overlap
    // Worked through: x runs from max(0, 5) = 5 to min(10, 15) = 10 and y from max(0, -5) = 0 to
    // min(10, 5) = 5, which leaves 5 by 5.
    EXPECT_EQ(a.intersection(FlxRect(5, -5, 10, 10)), FlxRect(5, 0, 5, 5));
    EXPECT_TRUE(a.intersection(FlxRect(20, 20, 1, 1)).isEmpty());
}

TEST(MathTypes, ColorConstantsAndChannels) {
    EXPECT_EQ(static_cast<std::uint32_t>(FlxColor::WHITE), 0xFFFFFFFFu);
    EXPECT_EQ(static_cast<std::uint32_t>(FlxColor::GREEN), 0xFF008000u);
    // The packed order is alpha, red, green, blue from the top byte down, and alpha is opaque when
    // left out.
    EXPECT_EQ(FlxColor::fromRGB(255, 0, 128), argbToInt(0xFFFF0080u));
    EXPECT_EQ(FlxColor::fromRGB(300, -5, 0, 0), argbToInt(0x00FF0000u));  // channels clamped
    EXPECT_EQ(FlxColor::red(FlxColor::CYAN), 0);
    EXPECT_EQ(FlxColor::alpha(FlxColor::GRAY), 255);
    // Six digits after # get an opaque alpha, while eight digits after 0x bring their own. A
    // missing prefix or a single bad digit rejects the whole text.
    EXPECT_EQ(FlxColor::fromString("#33FF66"), argbToInt(0xFF33FF66u));
    EXPECT_EQ(FlxColor::fromString("0x8033ff66"), argbToInt(0x8033FF66u));
    EXPECT_EQ(FlxColor::fromString("33FF66"), std::nullopt);
    EXPECT_EQ(FlxColor::fromString("#33FG66"), std::nullopt);
    // Half of 255 is 127.5, which rounds up to 128, or 0x80, in each colour channel.
    EXPECT_EQ(FlxColor::interpolate(FlxColor::BLACK, FlxColor::WHITE, 0.5), argbToInt(0xFF808080u));
}

TEST(MathTypes, RoundDecimalAndRemap) {
    EXPECT_DOUBLE_EQ(FlxMath::roundDecimal(2.345, 2), 2.35);
    // std::round would give -3 here, since it rounds halves away from zero.
    EXPECT_DOUBLE_EQ(FlxMath::roundDecimal(-2.5, 0), -2);  // halves go up
    EXPECT_DOUBLE_EQ(FlxMath::roundDecimal(99.999, 0), 100);
    EXPECT_DOUBLE_EQ(FlxMath::remapToRange(5, 0, 10, 100, 200), 150);
    // A reversed source range works and the result is not clamped: (15 - 10) / (0 - 10) = -0.5,
    // outside 0 to 1.
    EXPECT_DOUBLE_EQ(FlxMath::remapToRange(15, 10, 0, 0, 1), -0.5);
}

TEST(MathTypes, SortByY) {
    std::vector<std::shared_ptr<FlxPoint>> points{std::make_shared<FlxPoint>(0, 3), std::make_shared<FlxPoint>(0, 1),
                                                   std::make_shared<FlxPoint>(0, 2)};
    auto sorted = [&](int order) {
        // std::sort needs a strict ordering, so only a negative result counts as less. Accepting 0
        // as well would make equal points each come before the other.
        std::sort(points.begin(), points.end(), [order](const auto& a, const auto& b) { return FlxSort::byY(order, a, b) < 0; });
        std::vector<double> ys;
        for (const auto& p : points) ys.push_back(p->y);
        return ys;
    };
    EXPECT_EQ(sorted(FlxSort::ASCENDING), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(sorted(FlxSort::DESCENDING), (std::vector<double>{3, 2, 1}));
    EXPECT_EQ(FlxSort::byValues(FlxSort::ASCENDING, 4, 4), 0);
}

TEST(MathTypes, SeededRandomRepeatsAndStaysInRange) {
    // This is a reference to the shared generator, so seeding and drawing here also move it for
    // other users. The test therefore sets its own seed before it compares anything.
    FlxRandom& random = FlxG::random;
    auto draw = [&] {
        std::vector<double> out;
        for (int i = 0; i < 50; ++i) {
            out.push_back(random.int_(-2, 2));
            out.push_back(random.float_(10, 20));
            out.push_back(random.bool_(30));
        }
        return out;
    };
    random.setInitialSeed(12345);
    const auto first = draw();
    // Without seeding again, the second draw would carry on where the first stopped and give other
    // numbers.
    random.setInitialSeed(12345);
    EXPECT_EQ(draw(), first);
    EXPECT_EQ(random.initialSeed(), 12345);

    std::set<int> seen;
    for (int i = 0; i < 500; ++i) {
        const int v = random.int_(3, 1);  // reversed bounds are swapped
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 3);
        seen.insert(v);
        const double f = random.float_(10, 20);
        // Floats include the lower bound but not the upper one, unlike the integers above, which
        // may take both.
        ASSERT_GE(f, 10);
        ASSERT_LT(f, 20);
    }
    EXPECT_EQ(seen.size(), 3u);  // both ends are reachable
    EXPECT_EQ(random.int_(7, 7), 7);
    EXPECT_FALSE(random.bool_(0));
    EXPECT_TRUE(random.bool_(100));
}

TEST(MathTypes, RandomGetObject) {
    FlxG::random.setInitialSeed(1);
    const std::vector<std::string> names{"a", "b", "c"};
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) seen.insert(FlxG::random.getObject(names));
    EXPECT_EQ(seen.size(), 3u);
    // An empty list has no element to return, so the call throws instead of making up a value.
    EXPECT_THROW(FlxG::random.getObject(std::vector<int>{}), std::out_of_range);
}
