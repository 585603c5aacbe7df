// A real frame: sprites from a PNG strip and a shared solid graphic, a text and the frame-rate counter,
// read back from the game picture.
#include <cmath>

#include <gtest/gtest.h>

#include "core/FlxG.h"
#include "core/FlxState.h"
#include "display/BitmapData.h"
#include "display/FlxSprite.h"
#include "flash/Lib.h"
#include "flash/Sprite.h"
#include "render/FlxCamera.h"
#include <stb/stb_image_write.h>
#include "support/TestHarness.h"
#include "support/TestPaths.h"
#include "text/FPS.h"
#include "text/FlxText.h"
#include "text/GlyphAtlas.h"
#include "render/Texture.h"

namespace {

// A 4×2 strip of two 2×2 frames: red, then green.
std::string writeStrip() {
    std::vector<uint8_t> px;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            for (uint8_t c : {uint8_t(x < 2 ? 255 : 0), uint8_t(x < 2 ? 0 : 255), uint8_t(0), uint8_t(255)})
                px.push_back(c);
    std::string path = TestPaths::freshTempDir("display-frame") + "/strip.png";
    // The last argument is the row stride in bytes: 4 pixels of 4 channels make 16.
    stbi_write_png(path.c_str(), 4, 2, 4, px.data(), 16);
    return path;
}

// The path must be set before the state is created, since create loads the strip from it.
struct Scene : FlxState {
    std::string stripPath;
    std::shared_ptr<FlxText> label, outlined;
    void create() override {
        FlxG::camera->bgColor = int(0xFF000000u);
        auto strip = std::make_shared<FlxSprite>(100, 100);
        strip->loadGraphic(BitmapData::fromFile(stripPath), true, 2, 2);  // a file, not an asset id
        // At 10 frames a second each frame lasts 0.1 s; without looping, the animation stays on
        // the green frame once it gets there.
        strip->animation.add("blink", {0, 1}, 10, false);
        strip->animation.play("blink");
        strip->setGraphicSize(40);
        // Scaling works about the sprite's centre, so without this the 40 px picture would spread
        // around (101, 101), from about 81 to 121. Refitting the hitbox puts its top left corner
        // at (100, 100), and the test reads red up to 139.
        strip->updateHitbox();
        add(strip);

        auto blue = std::make_shared<FlxSprite>(300, 100);
        blue->makeGraphic(30, 20, int(0xFF0000FFu));
        blue->flipX = true;
        blue->angle = 90;  // turned about its centre: 20 wide, 30 high around (315, 110)
        add(blue);

        auto hidden = std::make_shared<FlxSprite>(500, 100);
        hidden->makeGraphic(30, 30, int(0xFFFFFFFFu));
        hidden->clipRect = FlxRect(0, 0, 15, 30);
        add(hidden);

        // A field width of 0 lets the box fit the text, so its width and height are known only
        // once the text is laid out.
        label = std::make_shared<FlxText>(600, 300, 0, "MMMM", 48);
        label->color = int(0xFFFFFF00u);
        add(label);

        outlined = std::make_shared<FlxText>(600, 450, 0, "MM", 32);
        outlined->setBorderStyle(FlxTextBorderStyle::OUTLINE, int(0xFFFF0000u), 3);
        add(outlined);
    }
};

// Counts exact colour matches in a half-open box: x1 and y1 are left out. Blended edge pixels of
// glyphs don't count, which is why the tests on text ask for a minimum and not an exact number.
int countPixels(const HeadlessDriver::Picture& p, int x0, int y0, int x1, int y1, uint32_t argb) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += p.argb(x, y) == argb;
    return n;
}

}  // namespace

TEST(DisplayFrame, SpritesAndTextShowInTheReadBackPicture) {
    std::string path = writeStrip();
    TestHarness::Options options;
    options.initialState = [path] {
        auto s = std::make_shared<Scene>();
        s->stripPath = path;
        return s;
    };
    TestHarness h(options);
    // Added to the display list and not to the state, so it is drawn over the game's cameras.
    Lib::current()->addChild(std::make_shared<FPS>(10, 3, 0xFFFFFF));
    // 0.05 s is less than the 0.1 s of one animation frame, so the strip still shows red.
    h.step(0.05);

    auto p = h.picture();
    ASSERT_EQ(p.width, 1280);
    EXPECT_EQ(p.argb(120, 120), 0xFFFF0000u) << "first frame of the strip, scaled to 40 px";
    EXPECT_EQ(p.argb(139, 139), 0xFFFF0000u);
    EXPECT_EQ(p.argb(141, 120), 0xFF000000u);

    EXPECT_EQ(p.argb(315, 97), 0xFF0000FFu) << "the turned rectangle reaches above its hitbox";
    // x 328 lies inside the unturned box (300 to 330) but outside the turned one (305 to 325), so
    // it is background only if the angle was applied.
    EXPECT_EQ(p.argb(328, 110), 0xFF000000u);

    EXPECT_EQ(p.argb(505, 110), 0xFFFFFFFFu);
    EXPECT_EQ(p.argb(520, 110), 0xFF000000u) << "clipped to the left half";

    auto scene = h.stateAs<Scene>();
    int textW = int(scene->label->width), textH = int(scene->label->height);
    EXPECT_GT(countPixels(p, 600, 300, 600 + textW, 300 + textH, 0xFFFFFF00u), 200) << "yellow glyphs";
    // The 100 px to the right of the box hold no yellow, so the measured width covers all of the
    // text.
    EXPECT_EQ(countPixels(p, 600 + textW, 300, 700 + textW, 300 + textH, 0xFFFFFF00u), 0);
    EXPECT_GT(countPixels(p, 10, 3, 80, 20, 0xFFFFFFFFu), 5) << "the frame-rate counter over the game";

    const FlxText& o = *scene->outlined;
    int ox1 = 600 + int(o.width), oy1 = 450 + int(o.height);
    EXPECT_GT(countPixels(p, 600, 450, ox1, oy1, 0xFFFF0000u), 100) << "red outline rings";
    EXPECT_GT(countPixels(p, 600, 450, ox1, oy1, 0xFFFFFFFFu), 50) << "white glyphs drawn over their outline";
    // Looks at the 3 px left of the box, as wide as the border itself, where an outline drawn
    // outward from the box would land.
    EXPECT_EQ(countPixels(p, 597, 447, 600, oy1, 0xFFFF0000u), 0) << "the border stays inside the text's box";

    h.step(0.1);  // the strip advances to its green frame
    // The picture is a copy read back at one moment, so it has to be fetched again after the step.
    // By now 0.15 s have passed, beyond the first frame's 0.1 s.
    p = h.picture();
    EXPECT_EQ(p.argb(120, 120), 0xFF00FF00u);
}

TEST(DisplayFrame, BitmapDrawRendersADisplayObjectOverItsPixels) {
    TestHarness::Options options;
    options.initialState = [] { return std::make_shared<FlxState>(); };
    TestHarness h(options);
    h.step();
    // Never added to the stage: the bitmap draws it directly, at its own origin.
    FPS counter(0, 0, 0xFFFFFF);
    BitmapData canvas(120, 30, true, 0xFF000000);
    canvas.draw(counter);
    int top = 0, bottom = 0;  // the 12 px label sits in the top rows, the right way up
    // The rows are split at 20, so a label drawn upside down would land near row 29 and be counted
    // in bottom.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 120; ++x) (y < 20 ? top : bottom) += canvas.getPixel32(x, y) == 0xFFFFFFFFu;
    EXPECT_GT(top, 5);
    EXPECT_EQ(bottom, 0);
    EXPECT_EQ(canvas.getPixel32(119, 29), 0xFF000000u) << "pixels outside the drawing stay";
}

TEST(DisplayFrame, AFileImageKeepsItsPixelsOnlyOnTheGpuUntilSomeoneReadsThem) {
    const std::string path = writeStrip();
    TestHarness h([] {
        TestHarness::Options options;
        options.initialState = [] { return std::make_shared<FlxState>(); };
        return options;
    }());
    auto drawn = BitmapData::fromFile(path);
    auto sprite = std::make_shared<FlxSprite>(0, 0);
    sprite->loadGraphic(drawn);
    h.state()->add(sprite);
    // Nothing is uploaded until the sprite is first drawn; the checks on where the pixels live
    // depend on this step.
    h.step();  // drawn: uploaded
    EXPECT_FALSE(drawn->pixelsOnCpu()) << "the texture holds the only copy";
    EXPECT_EQ(drawn->getPixel32(0, 0), 0xFFFF0000u) << "read back from the texture";
    EXPECT_EQ(drawn->getPixel32(3, 1), 0xFF00FF00u);
    EXPECT_TRUE(drawn->pixelsOnCpu()) << "read back once, it stays";
    // The texture was uploaded before this change, so the new colour shows only if writing a pixel
    // makes the next draw upload again.
    drawn->setPixel32(0, 0, 0xFF0000FFu);
    h.step();
    // The sprite sits unscaled at the origin, so bitmap pixel (0, 0) is also picture pixel (0, 0).
    EXPECT_EQ(h.picture().argb(0, 0), 0xFF0000FFu) << "a change still reaches the screen";

    auto neverDrawn = BitmapData::fromFile(path);
    // A texture exists but holds no image yet, so the read below has to come from the pixels still
    // in memory. Pixel (2, 0) is the first green one in the row.
    neverDrawn->texture();  // made, not uploaded yet
    EXPECT_EQ(neverDrawn->getPixel32(2, 0), 0xFF00FF00u);
}

TEST(DisplayFrame, SmallTextAtAFractionalPositionShowsTheSameLettersOnWholePixels) {
    TestHarness h([] {
        TestHarness::Options options;
        options.initialState = [] { return std::make_shared<FlxState>(); };
        return options;
    }());
    const double fractions[] = {0.0, 0.25, 0.5, 0.75};
    std::vector<std::shared_ptr<FlxText>> labels;
    for (int i = 0; i < 4; ++i) {
        // The same text four times, 40 px apart downwards, each shifted in x and y by its own
        // fraction. The first sits on whole pixels and is the reference for the others.
        auto label = std::make_shared<FlxText>(20 + fractions[i], 20 + 40 * i + fractions[i], 0, "Reload Audio gypq", 8);
        labels.push_back(label);
        h.state()->add(label);
    }
    h.step();
    const auto p = h.picture();
    const int w = int(labels[0]->width), hgt = int(labels[0]->height);
    for (int i = 1; i < 4; ++i) {
        // 0.25 rounds to 0, while 0.5 and 0.75 round to 1, so the last two labels are compared one
        // pixel further right and down.
        const int shift = int(std::lround(fractions[i]));  // where nearest sampling puts a texel
        int differing = 0;
        for (int y = 0; y < hgt; ++y)
            for (int x = 0; x < w; ++x) differing += p.argb(20 + x, 20 + y) != p.argb(20 + shift + x, 20 + 40 * i + shift + y);
        EXPECT_EQ(differing, 0) << "offset " << fractions[i] << ": no row or column of the letters lost or doubled";
    }
}

// Glyph pages go up whole and keep their pixels on the GPU only: a glyph added to a page already
// drawn must still show, and no page holds a copy of its pixels here once drawn.
TEST(DisplayFrame, GlyphsAddedToAPageAlreadyDrawnShowAndThePageKeepsNoPixelCopy) {
    TestHarness::Options options;
    options.initialState = [] { return std::make_shared<FlxState>(); };
    TestHarness h(options);
    auto label = std::make_shared<FlxText>(100, 100, 0, "MMMM", 37);
    label->color = int(0xFFFFFF00u);
    FlxG::state->add(label);
    h.step();
    // Neither Q nor Z occurs in the first text, so their glyphs are not among those that text
    // brought in.
    label->setText("QZQZ");  // new glyphs at this size, packed into the page drawn a frame ago
    h.step();
    const auto p = h.picture();
    EXPECT_GT(countPixels(p, 100, 100, 100 + int(label->width), 100 + int(label->height), 0xFFFFFF00u), 150);
    // The atlas is shared by all texts, so this covers each page it holds, not just the one this
    // label uses.
    for (int page = 0; page < GlyphAtlas::shared().pageCount(); ++page)
        EXPECT_TRUE(GlyphAtlas::shared().page(page)->pixels().empty()) << "page " << page;
}
