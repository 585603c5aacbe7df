// Font lookup, glyph caching and the laid-out sizes of texts (gutter, wrapping, alignment, border).
#include <gtest/gtest.h>

#include <cmath>

#include "core/Trace.h"
#include "text/FlxText.h"
#include "text/FontFace.h"
#include "text/FontRegistry.h"
#include "text/GlyphAtlas.h"

// Follows text from a font name to its size on screen: the registry turns names into faces, faces
// put glyphs into a shared atlas, and FlxText lays lines out and takes its width and height from
// them. Expected sizes are worked out from the layout itself or by comparing two texts, so few
// checks depend on the metrics of a particular font.
TEST(TextLayout, FontLookupByFamilyPathAndAlias) {
    struct Case {
        const char* name;
        const char* path;
    } cases[] = {
        {"Tide Mono", "assets/fonts/vcr.ttf"},
        {"assets/fonts/vcr.ttf", "assets/fonts/vcr.ttf"},
        {"default:assets/fonts/pixel.otf", "assets/fonts/pixel.otf"},
        {"Tide Sans Bold", "assets/fonts/exo-bold.otf"},
        {"_sans", "assets/fonts/engine-sans.ttf"},
        {"Engine Small", "assets/fonts/engine-small.ttf"},
    };
    for (const Case& c : cases) {
        const FontRegistry::Entry* e = FontRegistry::find(c.name);
        // Stops the test on a failed lookup, because the entry is dereferenced next.
        ASSERT_NE(e, nullptr) << c.name;
        EXPECT_EQ(e->path, c.path) << c.name;
        EXPECT_NE(FontRegistry::face(c.name), nullptr) << c.name;
    }
    // Messages are captured, with echo off, and cleared first, so that the one found below can
    // only come from this lookup. An unknown name falls back to the "Engine Small" face; both
    // switches are put back afterwards.
    TraceSink::setCapturing(true);
    TraceSink::setEcho(false);
    TraceSink::clear();
    EXPECT_EQ(FontRegistry::face("Comic Neue"), FontRegistry::face("Engine Small"));
    EXPECT_TRUE(TraceSink::contains("unknown font Comic Neue"));
    TraceSink::setCapturing(false);
    TraceSink::setEcho(true);
}

TEST(TextLayout, GlyphsAreRasterisedOncePerFontAndSize) {
    auto face = FontRegistry::face("Tide Mono");
    const FontFace::Glyph& first = face->glyph('Q', 31);
    // Counted after the first glyph, since rasterising it may itself open a page.
    int pages = GlyphAtlas::shared().pageCount();
    // The same address means the cached glyph was returned. The reference must also survive the
    // size 32 glyph being added, as it is read again below.
    EXPECT_EQ(&face->glyph('Q', 31), &first);
    EXPECT_NE(&face->glyph('Q', 32), &first);
    EXPECT_GT(first.width, 0);
    EXPECT_GE(first.page, 0);
    EXPECT_EQ(GlyphAtlas::shared().pageCount(), pages);
}

TEST(TextLayout, SizeIsTheBoxPlusGutterAndBorder) {
    FlxText one(0, 0, 0, "Hello", 16);
    const TextLayout& l = one.layout();
    ASSERT_GT(l.lineHeight, 0);
    // The text size is rounded up before the gutter of 4 is added: 50.3 would give 51 + 4 = 55.
    EXPECT_DOUBLE_EQ(one.width, std::ceil(l.textWidth()) + 4);
    EXPECT_DOUBLE_EQ(one.height, std::ceil(l.lineHeight) + 4);
    EXPECT_EQ(one.frameWidth, int(one.width));

    FlxText two(0, 0, 0, "Hello\nHello", 16);
    EXPECT_EQ(two.layout().lines.size(), 2u);
    EXPECT_DOUBLE_EQ(two.width, one.width);
    // Rounding happens once for the whole text, not per line: with a line height of 18.4, two
    // lines give 37 + 4 = 41, not 2 * 19 + 4 = 42.
    EXPECT_DOUBLE_EQ(two.height, std::ceil(2 * l.lineHeight) + 4);

    double plainWidth = one.width;
    one.setBorderStyle(FlxTextBorderStyle::OUTLINE, FlxColor::BLACK, 2);
    // A border of 2 widens the text on both sides.
    EXPECT_DOUBLE_EQ(one.width, plainWidth + 4);
    one.setText("Hello!");
    EXPECT_GT(one.width, plainWidth + 4) << "a change lays out again at once";
}

TEST(TextLayout, FieldWidthWrapsAtWordsAndAligns) {
    FlxText t(0, 0, 120, "one two three four five six seven", 16);
    EXPECT_DOUBLE_EQ(t.width, 120);
    ASSERT_GT(t.layout().lines.size(), 1u);
    // The gutter takes 4 of the 120, leaving 116 for the words.
    for (const auto& line : t.layout().lines) EXPECT_LE(line.width, 116);
    EXPECT_DOUBLE_EQ(t.height, std::ceil(t.layout().textHeight()) + 4);

    FlxText longWord(0, 0, 40, "Supercalifragilistic", 16);
    EXPECT_GT(longWord.layout().lines.size(), 1u) << "an overlong word breaks between characters";

    // A field width of 0 turns wrapping off and lets the width follow the text.
    FlxText unwrapped(0, 0, 0, "one two three four five six seven", 16);
    EXPECT_EQ(unwrapped.layout().lines.size(), 1u);
}

TEST(TextLayout, MonospaceFamilyMeasuresEveryCharacterAlike) {
    FlxText narrow(0, 0, 0, "iiii", 20), wide(0, 0, 0, "MMMM", 20);
    narrow.setFont("Tide Mono");
    wide.setFont("assets/fonts/vcr.ttf");
    // Both names lead to the same font file, so only the letters differ.
    EXPECT_DOUBLE_EQ(narrow.width, wide.width);
    narrow.setFont("_sans");
    wide.setFont("_sans");
    EXPECT_LT(narrow.width, wide.width);
}

TEST(TextLayout, OutlineRingsAndFontSizeStayBounded) {
    struct Case {
        double size, quality;
        int rings;
    } cases[] = {
        {1, 1, 1},   {2.5, 1, 2}, {4, 0.5, 2}, {0, 1, 1}, {-3, 1, 1},
        {1e9, 1, FlxText::maxOutlineRings}, {2, 1e12, FlxText::maxOutlineRings}, {NAN, 1, 1}, {INFINITY, 1, 1},
    };
    // Size times quality, without its fraction, held between 1 and the maximum: 4 * 0.5 gives 2
    // and 2.5 * 1 gives 2. NaN and infinity give 1, although a huge finite size gives the maximum.
    for (const Case& k : cases) EXPECT_EQ(FlxText::outlineRings(k.size, k.quality), k.rings) << k.size << " " << k.quality;

    // A size a script might set (0, negative, absurd) lays out and draws without a stall or a crash.
    for (int size : {0, -40, 1000000}) {
        FlxText t(0, 0, 0, "Ab", size);
        t.setBorderStyle(FlxTextBorderStyle::OUTLINE, FlxColor::BLACK, 1e9, 1e9);
        int quads = 0;
        t.forEachQuad([&](const QuadDraw&) { ++quads; });
        // Two characters, each drawn at most 8 times per ring and once for itself.
        EXPECT_LE(quads, 2 * (8 * FlxText::maxOutlineRings + 1)) << size;
        EXPECT_GE(t.width, 0) << size;
    }
}
