// Atlas parsing and caching: Sparrow trimmed and rotated frames, packer lines, grids, missing inputs.
#include <gtest/gtest.h>

#include <string>

#include "animation/FlxAtlasFrames.h"
#include "core/FlxG.h"
#include "core/Trace.h"
#include "display/FlxBitmapFrontEnd.h"
#include "display/FlxGraphic.h"

namespace {

// Feeds atlas descriptions to the parsers and checks the frames that come out, and what is traced
// when something cannot be used. The Sparrow text here goes through fromSparrow together with a
// generated bitmap, so those tests need no image file. Its three entries cover a trimmed, a plain
// and a rotated frame, deliberately out of name order. Tests that provoke traces hold a
// TraceCapture for their whole body, as the trace sink is shared by the process.
const char* kAtlas = R"(<?xml version="1.0" encoding="utf-8"?>
<TextureAtlas imagePath="bf.png">
  <SubTexture name="idle0001" x="10" y="0" width="30" height="40" frameX="-2" frameY="-5" frameWidth="36" frameHeight="50"/>
  <SubTexture name="idle0000" x="0" y="0" width="10" height="20"/>
  <SubTexture name="turned0000" x="40" y="0" width="20" height="8" rotated="true"/>
</TextureAtlas>)";

// Switches the global trace sink to silent recording for one scope. Restoring it in the destructor
// matters because a failed ASSERT returns from the test early. Create it before the calls whose
// traces are to be checked.
struct TraceCapture {
    TraceCapture() {
        TraceSink::setCapturing(true);
        TraceSink::setEcho(false);
        TraceSink::clear();
    }
    ~TraceCapture() {
        TraceSink::setCapturing(false);
        TraceSink::setEcho(true);
    }
};

}  // namespace

TEST(AnimationAtlas, SparrowKeepsXmlOrderTrimAndRotation) {
    auto graphic = FlxG::bitmap.create(64, 64, 0xFFFFFFFF, true);
    auto atlas = FlxAtlasFrames::fromSparrow(graphic, kAtlas);
    ASSERT_EQ(atlas->numFrames(), 3u);
    // idle0001 stays in front of idle0000: parsing does not sort by name.
    EXPECT_EQ(atlas->frames()[0].name, "idle0001");
    EXPECT_EQ(atlas->frames()[1].name, "idle0000");

    const FlxFrame& trimmed = atlas->frames()[0];
    // The sign flips on reading: frameX −2 means the region starts 2 pixels inside the untrimmed
    // frame, so the offset is +2.
    EXPECT_FLOAT_EQ(trimmed.offsetX, 2);
    EXPECT_FLOAT_EQ(trimmed.offsetY, 5);
    EXPECT_FLOAT_EQ(trimmed.sourceWidth, 36);
    EXPECT_FLOAT_EQ(trimmed.sourceHeight, 50);

    const FlxFrame& plain = atlas->frames()[1];
    // Without frame attributes the offset is 0 and the source size is the region's own 10×20.
    EXPECT_FLOAT_EQ(plain.offsetX, 0);
    EXPECT_FLOAT_EQ(plain.sourceWidth, 10);
    EXPECT_FLOAT_EQ(plain.sourceHeight, 20);

    // Stored 20×8 turned clockwise: upright it is 8 wide and 20 high, its top edge on the region's right side.
    const FlxFrame& turned = *atlas->getByName("turned0000");
    EXPECT_TRUE(turned.rotated);
    EXPECT_FLOAT_EQ(turned.sourceWidth, 8);
    EXPECT_FLOAT_EQ(turned.sourceHeight, 20);
    // The region spans x 40 to 60 and y 0 to 8. Its right edge is the upright top, so the first
    // corner is (60, 0) and the second (60, 8).
    auto c = turned.imageCorners();
    EXPECT_EQ((std::array<float, 4>{c[0], c[1], c[2], c[3]}), (std::array<float, 4>{60, 0, 60, 8}));
}

TEST(AnimationAtlas, RepeatedLoadsShareOneFrameSet) {
    auto graphic = FlxG::bitmap.create(64, 64, 0xFF102030, true);
    auto first = FlxAtlasFrames::fromSparrow(graphic, kAtlas);
    auto second = FlxAtlasFrames::fromSparrow(graphic, kAtlas);
    // This compares pointers: the second load must return the same object, not an equal copy.
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->parent, graphic);
}

TEST(AnimationAtlas, MissingOrBrokenInputsGiveEmptyFramesAndATrace) {
    TraceCapture capture;
    auto graphic = FlxG::bitmap.create(16, 16, 0xFFFFFFFF, true);
    // The four loads run while this table is built, so their traces are already collected when the
    // loop starts. Each expected text must therefore be distinct enough to belong to one row.
    struct Case {
        const char* what;
        std::shared_ptr<FlxAtlasFrames> frames;
        const char* traced;
    } cases[] = {
        {"missing image", FlxAtlasFrames::fromSparrow("no/such/image.png", kAtlas), "no IMAGE asset with id no/such/image.png"},
        {"missing description", FlxAtlasFrames::fromSparrow(graphic, "no/such/atlas.xml"), "no TEXT asset with id no/such/atlas.xml"},
        {"malformed XML", FlxAtlasFrames::fromSparrow(graphic, "<TextureAtlas><SubTexture"), "bad Sparrow atlas"},
        {"wrong root", FlxAtlasFrames::fromSparrow(graphic, "<Other/>"), "no TextureAtlas element"},
    };
    for (const Case& c : cases) {
        // Failure gives an empty set, not null, so a caller can ask for its frame count without a
        // check.
        ASSERT_NE(c.frames, nullptr) << c.what;
        EXPECT_EQ(c.frames->numFrames(), 0u) << c.what;
        EXPECT_TRUE(TraceSink::contains(c.traced)) << c.what;
    }
}

TEST(AnimationAtlas, PackerLinesAndGridCells) {
    TraceCapture capture;
    // One input holds several edge cases: a name with blanks, an empty line, a line without the
    // expected form, and a carriage return after the last number, which must still read as 5.
    auto frames = FlxAtlasFrames::parseSpriteSheetPacker("spooky dance idle0 = 0 0 40 50\n\nbroken line\nb = 40 0 10 5\r\n");
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].name, "spooky dance idle0");
    EXPECT_FLOAT_EQ(frames[0].width, 40);
    EXPECT_FLOAT_EQ(frames[1].x, 40);
    EXPECT_FLOAT_EQ(frames[1].sourceHeight, 5);
    EXPECT_TRUE(TraceSink::contains("broken line"));

    // 50×20 cut into 20×10 cells: two full columns, two rows, read row by row.
    auto grid = FlxAtlasFrames::fromGrid(FlxG::bitmap.create(50, 20, 0xFFFFFFFF, true), 20, 10);
    // The 10 pixels left over on the right make no cell. Index 1 is the second column at x 20, and
    // index 2 starts the second row at y 10.
    ASSERT_EQ(grid->numFrames(), 4u);
    EXPECT_FLOAT_EQ(grid->frames()[1].x, 20);
    EXPECT_FLOAT_EQ(grid->frames()[2].y, 10);
    // Width 0 takes the image's height: square cells of a strip.
    EXPECT_EQ(FlxAtlasFrames::fromGrid(FlxG::bitmap.create(60, 20, 0xFFFFFFFF, true), 0, 0)->numFrames(), 3u);
}

TEST(AnimationAtlas, FramesMeasuredBeyondAnyImageAreRefusedWithATrace) {
    TraceCapture capture;
    // The list mixes values that are not finite, finite values far too large, and 65537, one step
    // past the accepted edge of 65536.
    const char* values[] = {"inf", "-inf", "nan", "1e30", "123456789012345678901234567890", "65537", "-70000"};
    for (const char* bad : values) {
        for (const char* attribute : {"x", "width", "frameX", "frameHeight"}) {
            if (std::string(attribute) == "width" && bad[0] == '-') continue;  // a negative width reads as 0
            std::string sub = R"(<SubTexture name="bad" x="0" y="0" width="4" height="4" frameX="0" frameY="0" frameWidth="4" frameHeight="4"/>)";
            // The leading blank and the quote tie the search to a whole attribute name. The
            // position then moves past the key to the first character of the value, and the text
            // up to the next quote is replaced: x="0" becomes x="inf".
            const std::string key = std::string(" ") + attribute + "=\"";
            const std::size_t at = sub.find(key) + key.size();
            sub.replace(at, sub.find('"', at) - at, bad);
            // Without clearing, the trace of an earlier round would satisfy the check below.
            TraceSink::clear();
            // The valid frame placed after the refused one shows that parsing goes on past it.
            const auto frames = FlxAtlasFrames::parseSparrow(
                "<TextureAtlas>" + sub + R"(<SubTexture name="good" x="4" y="0" width="4" height="4"/></TextureAtlas>)");
            ASSERT_TRUE(frames) << sub;
            ASSERT_EQ(frames->size(), 1u) << sub;
            EXPECT_EQ((*frames)[0].name, "good");
            EXPECT_TRUE(TraceSink::contains("Sparrow atlas frame \"bad\" refused")) << sub;
        }
        TraceSink::clear();
        const auto packed = FlxAtlasFrames::parseSpriteSheetPacker(std::string("bad = ") + bad + " 0 4 4\ngood = 0 0 4 4\n");
        ASSERT_EQ(packed.size(), 1u) << bad;
        EXPECT_EQ(packed[0].name, "good");
        EXPECT_TRUE(TraceSink::contains("bad")) << bad;
    }
    // The edge itself is drawable.
    EXPECT_EQ(FlxAtlasFrames::parseSpriteSheetPacker("edge = -65536 0 65536 4\n").size(), 1u);
}
