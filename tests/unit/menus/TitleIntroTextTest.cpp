// The title's intro texts: line and pair splitting, and a missing file.
#include "unit/menus/MenusFixture.h"

#include "menus/TitleState.h"

namespace {
using TitleIntroText = MenusFixture;
using Pairs = std::vector<std::vector<std::string>>;
}  // namespace

// Only the line feed splits lines, so a carriage return stays on the last part. A line feed at the
// very end leaves one more row with a single empty text.
TEST_F(TitleIntroText, SplitsAtLineFeedsAndAtEveryDoubleHyphen) {
    EXPECT_EQ(TitleState::splitIntroText("tune in--turn up\r\nalone\nthree--parts--here\n"),
              (Pairs{{"tune in", "turn up\r"}, {"alone"}, {"three", "parts", "here"}, {""}}));
    EXPECT_EQ(TitleState::splitIntroText(""), (Pairs{{""}}));
}

TEST_F(TitleIntroText, AMissingFileGivesOneEmptyPair) {
    // Drops the libraries that the fixture loaded, so the lookup fails. The fallback has two empty
    // parts, where splitting an empty text gives one.
    Assets::unloadAll();
    TitleState title;
    EXPECT_EQ(title.getIntroTextShit(), (Pairs{{"", ""}}));
    EXPECT_TRUE(TraceSink::contains("no intro texts"));
}

TEST_F(TitleIntroText, TheShippedFileGivesPairs) {
    TitleState title;
    const Pairs pairs = title.getIntroTextShit();
    ASSERT_FALSE(pairs.empty());
    // A line without a double hyphen would give one part, and a line with two of them would give
    // three.
    for (const auto& pair : pairs) EXPECT_EQ(pair.size(), 2u) << pair.front();
}
