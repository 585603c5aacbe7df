// Asset generator: shelf packing, Sparrow XML frame names and rectangles, and the drawn atlas sheet.
#include "AtlasBuilder.h"
#include "PixelCanvas.h"
#include "ShelfPacker.h"
#include "SparrowXml.h"
#include "TextPainter.h"

#include "stb_image.h"

#include <gtest/gtest.h>

#include <memory>

using assetgen::Json;

namespace {

// Checks the art generator's parts one by one, then AtlasBuilder, whose PNG and XML are decoded
// again and compared with each other. The checks are on geometry and on whether pixels are inked,
// not on exact pictures. overlapOrTouch widens both rectangles by the padding, so a gap of exactly
// that size passes: with padding 2, a frame at x 2 and 30 wide allows a neighbour at x 34.
bool overlapOrTouch(const assetgen::PackedRect& a, const assetgen::PackedRect& b, int padding) {
    return a.x < b.x + b.w + padding && b.x < a.x + a.w + padding && a.y < b.y + b.h + padding && b.y < a.y + a.h + padding;
}

}  // namespace

TEST(AssetgenShelfPacker, FramesStayApartAndInsideTheSheet) {
    using Sizes = std::vector<assetgen::PackedRect>;
    // Only width and height are input here; the zero positions are replaced by the packer's own.
    const std::vector<Sizes> cases = {
        {{0, 0, 30, 40}},
        Sizes(25, {0, 0, 64, 64}),
        {{0, 0, 10, 90}, {0, 0, 300, 12}, {0, 0, 45, 45}, {0, 0, 45, 46}, {0, 0, 1, 1}, {0, 0, 120, 30}},
        Sizes(40, {0, 0, 600, 500}),  // wider than the square-root rule allows: capped at 4096
    };
    const int padding = 2;
    for (const auto& sizes : cases) {
        const auto packed = assetgen::ShelfPacker::pack(sizes, padding);
        ASSERT_EQ(packed.rects.size(), sizes.size());
        // The cap applies to the frames' area, and the outer padding comes on top: 4096 + 2 * 2 =
        // 4100.
        EXPECT_LE(packed.width, 4096 + 2 * padding);
        for (size_t i = 0; i < sizes.size(); ++i) {
            const auto& r = packed.rects[i];
            EXPECT_EQ(r.w, sizes[i].w);
            EXPECT_EQ(r.h, sizes[i].h);
            EXPECT_GE(r.x, padding);
            EXPECT_GE(r.y, padding);
            // Padding is also required at the right and bottom edges, not just between frames.
            EXPECT_LE(r.x + r.w + padding, packed.width);
            EXPECT_LE(r.y + r.h + padding, packed.height);
            // The overlap test is symmetric, so starting at i + 1 covers each pair once.
            for (size_t j = i + 1; j < sizes.size(); ++j) EXPECT_FALSE(overlapOrTouch(r, packed.rects[j], padding)) << i << " " << j;
        }
    }
}

TEST(AssetgenTextPainter, LabelsInkOnlyTheirBox) {
    assetgen::TextPainter text;
    const assetgen::Box box{20, 10, 80, 30};
    // The first UTF-8 literal is split because a hex escape takes in every hex digit that follows:
    // without the break, the "be" of the next word would become part of the escape.
    for (const std::string label : {"idle", "singLEFT-alt", "\xc3\x9c" "ber na\xc3\xafve", "two\nlines"}) {
        assetgen::PixelCanvas canvas(120, 50);
        text.drawCentered(canvas, label, box, {255, 255, 255, 255}, 40, {0, 0, 0, 255});
        int inside = 0, outside = 0;
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x) {
                // Pixels are four bytes with alpha last, so (20, 10) on this 120 px wide canvas
                // has its alpha at (10 * 120 + 20) * 4 + 3 = 4883. Even a faint antialiased edge
                // counts as ink.
                const bool ink = canvas.pixels()[(static_cast<size_t>(y) * canvas.width() + x) * 4 + 3] > 0;
                const bool inBox = x >= box.x && x < box.x + box.w && y >= box.y && y < box.y + box.h;
                (inBox ? inside : outside) += ink;
            }
        // Without this lower bound, a painter that draws nothing would pass the check on the
        // outside.
        EXPECT_GT(inside, 50) << label;
        EXPECT_EQ(outside, 0) << label;
    }
}

TEST(AssetgenSparrowXml, NamesAndRectanglesRoundTrip) {
    // The second frame is trimmed by 4 px on each side: 20x50 becomes the 12x42 stored in the
    // sheet, and the offsets of -4 place it back inside the full frame.
    std::vector<assetgen::AtlasFrame> frames = {
        {"Zarn Idle0000", 2, 2, 40, 30},
        {"BF NOTE UP0001", 44, 2, 12, 42, true, -4, -4, 20, 50},
        {"a & b <\"quoted\">0000", 0, 60, 5, 5},  // names are escaped, not mangled
    };
    std::string imagePath;
    const auto read = assetgen::SparrowXml::read(assetgen::SparrowXml::write("sheet.png", frames), &imagePath);
    EXPECT_EQ(imagePath, "sheet.png");
    ASSERT_EQ(read.size(), frames.size());
    for (size_t i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(read[i].name, frames[i].name);
        EXPECT_EQ(std::tie(read[i].x, read[i].y, read[i].w, read[i].h), std::tie(frames[i].x, frames[i].y, frames[i].w, frames[i].h));
        EXPECT_EQ(read[i].trimmed, frames[i].trimmed);
        if (frames[i].trimmed) {
            EXPECT_EQ(std::tie(read[i].frameX, read[i].frameY, read[i].frameWidth, read[i].frameHeight),
                      std::tie(frames[i].frameX, frames[i].frameY, frames[i].frameWidth, frames[i].frameHeight));
        }
    }
    // XML that breaks off must throw instead of returning the frames read so far.
    EXPECT_THROW(assetgen::SparrowXml::read("<TextureAtlas><SubTexture"), std::runtime_error);
}

TEST(AssetgenAtlasBuilder, FramesAreNamedInOrderAndDrawnInTheirRegions) {
    // The first animation takes the entry's 40x30 size, while the second overrides it with its own
    // 20x50 and a trim.
    const Json entry = Json::parse(R"({
        "path": "assets/shared/images/test_atlas", "size": [40, 30], "color": "#3060c0",
        "animations": [
            {"name": "Zarn Idle", "frames": 3},
            {"name": "BF NOTE UP", "frames": 2, "size": [20, 50], "trim": 4, "shape": "arrow", "direction": "up"}
        ]})");
    assetgen::TextPainter text;
    const auto atlas = assetgen::AtlasBuilder::build(entry, text);
    EXPECT_EQ(atlas.imagePath, "assets/shared/images/test_atlas.png");
    EXPECT_EQ(atlas.descriptionPath, "assets/shared/images/test_atlas.xml");

    std::string imagePath;
    const auto frames = assetgen::SparrowXml::read(atlas.description, &imagePath);
    // The XML names the image without its folder, unlike atlas.imagePath above.
    EXPECT_EQ(imagePath, "test_atlas.png");
    const std::vector<std::string> names = {"Zarn Idle0000", "Zarn Idle0001", "Zarn Idle0002", "BF NOTE UP0000", "BF NOTE UP0001"};
    ASSERT_EQ(frames.size(), names.size());
    for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(frames[i].name, names[i]);
    EXPECT_EQ(std::tie(frames[0].w, frames[0].h), std::make_tuple(40, 30));
    EXPECT_FALSE(frames[0].trimmed);
    // A trim of 4 takes 4 px from each side: 20 - 8 = 12 and 50 - 8 = 42, while the frame size
    // stays 20x50.
    EXPECT_EQ(std::make_tuple(frames[3].w, frames[3].h, frames[3].frameX, frames[3].frameY, frames[3].frameWidth, frames[3].frameHeight),
              std::make_tuple(12, 42, -4, -4, 20, 50));

    int w = 0, h = 0, channels = 0;
    // The deleter frees the pixels even when an assertion leaves the test early. The final 4 makes
    // stb_image return RGBA whatever the PNG holds, which alphaAt relies on for its stride.
    std::unique_ptr<unsigned char, void (*)(void*)> pixels(
        stbi_load_from_memory(atlas.png.data(), static_cast<int>(atlas.png.size()), &w, &h, &channels, 4), stbi_image_free);
    ASSERT_TRUE(pixels);
    auto alphaAt = [&](int x, int y) { return pixels.get()[(static_cast<size_t>(y) * w + x) * 4 + 3]; };
    for (const auto& f : frames) {
        EXPECT_LE(f.x + f.w, w);
        EXPECT_LE(f.y + f.h, h);
        EXPECT_GT(alphaAt(f.x + f.w / 2, f.y + f.h / 2), 0) << f.name << ": nothing drawn in its centre";
        // This pixel lies diagonally outside the frame's top left corner, so the check needs
        // frames that do not start at the sheet's edge.
        EXPECT_EQ(alphaAt(f.x - 1, f.y - 1), 0) << f.name << ": drawing leaked into the padding";
    }
}

TEST(AssetgenAtlasBuilder, BadEntriesNameTheProblem) {
    // Each bad entry is paired with a word its error message must contain. A trim of 5 is refused
    // on a 10x10 frame because 10 - 5 - 5 leaves no pixels.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"path": "assets/x", "animations": [{"name": "A"}]})", "size"},
        {R"({"path": "assets/x", "size": [10, 10], "animations": [{"name": "A", "trim": 5}]})", "trim"},
        {R"({"path": "assets/x", "size": [10, 10], "animations": [{"name": "A", "shape": "blob"}]})", "blob"},
        {R"({"path": "assets/x", "size": [10, 10], "animations": [{"name": "A", "color": "red"}]})", "colour"},
        {R"({"path": "assets/x", "size": [10, 10], "format": "json", "animations": []})", "format"},
    };
    assetgen::TextPainter text;
    for (const auto& [entry, expected] : cases) {
        try {
            assetgen::AtlasBuilder::build(Json::parse(entry), text);
            // Reached only if build() did not throw; the failure is not fatal, so the remaining
            // cases still run.
            ADD_FAILURE() << "accepted " << entry;
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(expected), std::string::npos) << error.what();
        }
    }
}
