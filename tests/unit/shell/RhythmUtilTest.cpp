// Shared utilities: rounding through 32 bits, GCD, text lines, ranges, difficulty names.
#include <gtest/gtest.h>

#include <cmath>

#include "assets/Assets.h"
#include "shell/CoolUtil.h"
#include "shell/HelperFunctions.h"
#include "support/TestPaths.h"

// Pins the edge cases of the small helpers in HelperFunctions and CoolUtil: rounding ties, 32-bit
// wrapping, signs and zeros, blank text and empty ranges. Only the text-asset test needs set-up,
// an asset root with the default manifest, and it undoes both at its end.
TEST(RhythmUtil, TruncateFloatRoundsHalfUpWithBinaryEffects) {
    struct Case { double number; int precision; double expected; };
    // Ties go towards positive infinity, so -2.5 gives -2. The double nearest 1.005 lies just
    // below it, so scaling by 100 stays under 100.5 and the result is 1, not 1.01.
    const Case cases[] = {
        {2.5, 0, 3}, {-2.5, 0, -2}, {0.125, 2, 0.13}, {33.3333, 2, 33.33}, {1.005, 2, 1}, {97.5238, 2, 97.52},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(HelperFunctions::truncateFloat(c.number, c.precision), c.expected) << c.number;
}

TEST(RhythmUtil, TruncateFloatWrapsBeyondThirtyTwoBits) {
    // 2^31 scaled does not fit a signed 32-bit integer: it comes back as -2^31.
    EXPECT_DOUBLE_EQ(HelperFunctions::truncateFloat(2147483648.0, 0), -2147483648.0);
    // The limit applies after scaling: 21474836.48 * 100 is 2^31, which wraps to -2^31 and is then
    // divided by 100.
    EXPECT_DOUBLE_EQ(HelperFunctions::truncateFloat(21474836.48, 2), -21474836.48);
    EXPECT_DOUBLE_EQ(HelperFunctions::truncateFloat(std::nan(""), 2), 0);
}

TEST(RhythmUtil, GreatestCommonDivisor) {
    EXPECT_EQ(HelperFunctions::GCD(12, 18), 6);
    EXPECT_EQ(HelperFunctions::GCD(-4, 6), 2);
    EXPECT_EQ(HelperFunctions::GCD(7, 0), 7);
    EXPECT_EQ(HelperFunctions::GCD(0, 5), 5);
    // Written as a subtraction because 2147483648 does not fit an int, so its negation would not
    // be an int literal.
    EXPECT_EQ(HelperFunctions::GCD(-2147483647 - 1, 6), 2);  // no overflow on the smallest int
}

TEST(RhythmUtil, TextLinesAreTrimmedAndKeepInnerBlankLines) {
    EXPECT_EQ(CoolUtil::coolStringFile("\n\n a\r\nb \r\n\r\n\tc\n\n"),
              (std::vector<std::string>{"a", "b", "", "c"}));
    // Empty text still gives one empty line, whereas a missing asset gives an empty list.
    EXPECT_EQ(CoolUtil::coolStringFile(""), (std::vector<std::string>{""}));
    EXPECT_EQ(CoolUtil::coolStringFile(" \t\r\n "), (std::vector<std::string>{""}));
    EXPECT_EQ(CoolUtil::coolStringFile("one"), (std::vector<std::string>{"one"}));
}

TEST(RhythmUtil, TextAssetLines) {
    Assets::setRootPath(TestPaths::fixture("rhythm/"));
    ASSERT_TRUE(Assets::loadManifest("default"));
    EXPECT_EQ(CoolUtil::coolTextFile("assets/data/lines.txt"), (std::vector<std::string>{"first line", "", "third"}));
    EXPECT_TRUE(CoolUtil::coolTextFile("assets/data/no-such-file.txt").empty());
    Assets::unloadAll();
    Assets::setRootPath("./");
}

TEST(RhythmUtil, NumberArrayAndDifficultyNames) {
    EXPECT_EQ(CoolUtil::numberArray(5), (std::vector<int>{0, 1, 2, 3, 4}));
    // The second argument is the first value and the end is excluded, so a start above the end
    // gives an empty list.
    EXPECT_EQ(CoolUtil::numberArray(5, 3), (std::vector<int>{3, 4}));
    EXPECT_TRUE(CoolUtil::numberArray(2, 4).empty());
    EXPECT_EQ(CoolUtil::difficultyFromInt(1), "Normal");
    EXPECT_EQ(CoolUtil::difficultyFromInt(0), "Easy");
    EXPECT_FALSE(CoolUtil::difficultyFromInt(3));
    EXPECT_FALSE(CoolUtil::difficultyFromInt(-1));
}
