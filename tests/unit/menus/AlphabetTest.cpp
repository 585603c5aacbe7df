// Bitmap-font text: gaps of the immediate layout, bold and plain frames, reType, typed offsets and
// rows, the typing timer's end, and the menu-row glide.
#include "unit/menus/MenusFixture.h"

#include <string>
#include <vector>

#include "animation/FlxAtlasFrames.h"
#include "animation/FlxFrame.h"
#include "menus/Alphabet.h"

namespace {
using AlphabetText = MenusFixture;

// Per glyph, the gap from the previous glyph's right edge (for the first glyph, its offset from the
// text's left), in the text's own coordinates.
std::vector<double> gaps(const Alphabet& text) {
    std::vector<double> out;
    double right = 0;
    for (const auto& glyph : text.listOAlphabets) {
        const double local = glyph->x - text.x;
        out.push_back(local - right);
        right = local + glyph->width;
    }
    return out;
}
std::string frameOf(const AlphaCharacter& glyph) { return glyph.frame() ? glyph.frame()->name : ""; }

// Ticks the typing timers until they have all ended.
void typeAll() {
    for (int i = 0; i < 400 && FlxTimer::globalManager->list().size(); ++i) FlxTimer::globalManager->update(0.02);
}
}  // namespace

TEST_F(AlphabetText, ImmediateLayoutGivesOneGapOf40PerRunOfBlanksOrHyphensAndDropsTheRest) {
    struct Case {
        std::string text;
        std::vector<double> gaps;
    };
    const std::vector<Case> cases = {
        {"Restart Song", {0, 0, 0, 0, 0, 0, 0, 40, 0, 0, 0}},
        {"Restart   Song", {0, 0, 0, 0, 0, 0, 0, 40, 0, 0, 0}},
        {" Go", {40, 0}},
        {"a1b", {0, 0}},          // a digit draws nothing and leaves the letters touching
        {"a-b", {0, 40}},         // a hyphen draws nothing but owes the gap
        {"ab\ncd", {0, 0, 0, 0}}, // the line feed is dropped: one line, no gap at the break
        {"ok?!", {0, 0}},
    };
    for (bool bold : {true, false})
        for (const auto& c : cases) {
            Alphabet text(100, 50, c.text, bold);
            EXPECT_EQ(gaps(text), c.gaps) << '"' << c.text << "\" bold " << bold;
            EXPECT_EQ(text.typingTimer(), nullptr);
        }
}

TEST_F(AlphabetText, AnEmptyTextLaysOutNothingAndStartsNoTimer) {
    for (bool typed : {false, true}) {
        Alphabet text(0, 0, "", true, typed);
        EXPECT_TRUE(text.listOAlphabets.empty());
        EXPECT_EQ(text.length(), 0);
        EXPECT_EQ(text.typingTimer(), nullptr);
        EXPECT_TRUE(FlxTimer::globalManager->list().empty());
    }
}

TEST_F(AlphabetText, BoldSharesTheCapitalsFramesWhilePlainLettersStandOnTheBaseline) {
    Alphabet bold(0, 0, "aA", true);
    ASSERT_EQ(bold.listOAlphabets.size(), 2u);
    EXPECT_EQ(frameOf(*bold.listOAlphabets[0]), "A bold0000");
    EXPECT_EQ(frameOf(*bold.listOAlphabets[1]), "A bold0000");
    EXPECT_EQ(bold.listOAlphabets[0]->y, 0);  // bold glyphs hang from the top edge

    Alphabet plain(0, 20, "aAg", false);
    ASSERT_EQ(plain.listOAlphabets.size(), 3u);
    EXPECT_EQ(frameOf(*plain.listOAlphabets[0]), "a lowercase0000");
    EXPECT_EQ(frameOf(*plain.listOAlphabets[1]), "A capital0000");
    for (const auto& glyph : plain.listOAlphabets) EXPECT_DOUBLE_EQ(glyph->y + glyph->height, 20 + 110) << frameOf(*glyph);
}

TEST_F(AlphabetText, ReTypeStartsAgainAtTheConstructionPlaceAndKeepsAnOwedGap) {
    for (const char* before : {"Go ", "Go-"}) {
        Alphabet row(10, 20, before, true);
        row.isMenuItem = true;
        row.targetY = 2;
        row.setPosition(300, 400);
        row.reType("Up");
        EXPECT_EQ(row.text, "Up");
        EXPECT_EQ(row.x, 10);
        EXPECT_EQ(row.y, 20);
        EXPECT_EQ(gaps(row), (std::vector<double>{40, 0})) << before;
        EXPECT_EQ(row.length(), 2) << "the old glyphs leave the group";
        EXPECT_TRUE(row.isMenuItem);
        EXPECT_EQ(row.targetY, 2);
    }
}

TEST_F(AlphabetText, TypedTextPlacesGlyphsWithGapsOf3AndBlanksOf20After90) {
    Alphabet text(0, 0, "a b", false, true);
    ASSERT_NE(text.typingTimer(), nullptr);
    EXPECT_TRUE(text.listOAlphabets.empty()) << "nothing before the first tick";
    typeAll();
    ASSERT_EQ(text.listOAlphabets.size(), 3u);
    const auto& a = *text.listOAlphabets[0];
    const auto& space = *text.listOAlphabets[1];
    const auto& b = *text.listOAlphabets[2];
    EXPECT_EQ(a.x, 90);
    EXPECT_EQ(frameOf(space), "space0000");
    EXPECT_EQ(space.x, 90 + a.width + 3 + 20);
    EXPECT_EQ(b.x, space.x + space.width + 3);
    EXPECT_TRUE(text.typingTimer()->finished);
}

TEST_F(AlphabetText, TypedLineFeedStartsALowerRowAtOffset0) {
    Alphabet text(0, 0, "ab\nc1.", false, true);
    typeAll();
    ASSERT_EQ(text.listOAlphabets.size(), 5u);
    const auto& c = *text.listOAlphabets[2];
    EXPECT_EQ(c.x, 90);
    EXPECT_EQ(c.row, 1);
    EXPECT_DOUBLE_EQ(c.y + c.height, 110 + 60);          // letters: 60 px per row
    EXPECT_EQ(text.listOAlphabets[3]->y, 55 * 2);        // digits: 55 px per row
    EXPECT_EQ(text.listOAlphabets[4]->y, 55 * 2 + 50);   // the period drops by 50
    EXPECT_EQ(text.yMulti, 2);
}

TEST_F(AlphabetText, TypedSymbolWithoutAnEntryShowsTheAtlasFirstFrame) {
    Alphabet text(0, 0, "a:", false, true);
    typeAll();
    ASSERT_EQ(text.listOAlphabets.size(), 2u);
    const auto& colon = *text.listOAlphabets[1];
    EXPECT_EQ(colon.animation.curAnim(), nullptr);
    EXPECT_EQ(frameOf(colon), colon.frames()->frames().front().name);
    EXPECT_GT(colon.width, 0) << "the hitbox is fitted all the same";
}

TEST_F(AlphabetText, DestroyingATypedTextCancelsItsTimer) {
    auto text = std::make_shared<Alphabet>(0, 0, "abcdef", false, true);
    FlxTimer::globalManager->update(0.06);
    ASSERT_EQ(text->listOAlphabets.size(), 1u);
    text->destroy();
    EXPECT_FALSE(text->typingTimer()->pending());
    typeAll();
    EXPECT_EQ(text->listOAlphabets.size(), 1u);

    // Released without destroy: the timer goes with the text.
    auto dropped = std::make_shared<Alphabet>(0, 0, "abc", false, true);
    auto timer = dropped->typingTimer();
    dropped.reset();
    EXPECT_FALSE(timer->pending());
}

TEST_F(AlphabetText, MenuRowsGlideTowardTheirRowAt720) {
    ASSERT_EQ(FlxG::height, 720);
    Alphabet selected(0, 0, "Go", true);
    selected.isMenuItem = true;
    selected.update(1.0 / 60);
    EXPECT_NEAR(selected.x, 27, 1e-9);
    EXPECT_NEAR(selected.y, 103.68, 1e-9);
    EXPECT_NEAR(selected.listOAlphabets[0]->x, 27, 1e-9) << "the glyphs move with the row";

    struct Case {
        double targetY, x, y;
    };
    for (const Case& c : {Case{0, 90, 345.6}, Case{1, 110, 501.6}, Case{-1, 70, 189.6}, Case{2, 130, 657.6}}) {
        Alphabet row(0, 0, "Go", true);
        row.isMenuItem = true;
        row.targetY = c.targetY;
        for (int i = 0; i < 200; ++i) row.update(1.0 / 60);
        EXPECT_NEAR(row.x, c.x, 1e-6) << c.targetY;
        EXPECT_NEAR(row.y, c.y, 1e-6) << c.targetY;
    }
}

// The options list draws its selected row in bold from x 90: its longest labels end inside the 1280 px picture.
TEST_F(AlphabetText, TheLongestOptionLabelsFitThePictureFromTheListsLeftEdge) {
    for (const std::string label : {"Colors by quantization off", "Do not Preload Characters", "Accuracy Mode: Accurate"}) {
        Alphabet row(90, 0, label, true);
        ASSERT_FALSE(row.listOAlphabets.empty());
        const auto& last = row.listOAlphabets.back();
        EXPECT_LE(last->x + last->width, 1280) << label;
    }
}
