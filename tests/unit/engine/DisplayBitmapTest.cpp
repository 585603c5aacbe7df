// Bitmap decoding limits, pixel edits and scaled drawing on the CPU copy.
#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <cmath>
#include <thread>

#include "core/Trace.h"
#include "display/BitmapData.h"
#include <stb/stb_image_write.h>
#include "support/TestPaths.h"

namespace {
std::string writePng(const std::string& name, int w, int h, uint32_t argb) {
    // The PNG writer wants the bytes as red, green, blue, alpha, so the shifts 16, 8, 0, 24 take
    // them out of the ARGB number in that order: 0x80112233 becomes 11 22 33 80.
    std::vector<uint8_t> px;
    for (int i = 0; i < w * h; ++i)
        for (int shift : {16, 8, 0, 24}) px.push_back(uint8_t(argb >> shift));
    std::string path = TestPaths::freshTempDir("display-bitmap") + "/" + name;
    stbi_write_png(path.c_str(), w, h, 4, px.data(), w * 4);
    return path;
}
}  // namespace

TEST(DisplayBitmap, DecodesPngsAndRefusesOversizedOrMissingOnes) {
    // The messages are captured for the checks and not echoed. Both settings are static, so they
    // are put back at the end for the tests that follow.
    TraceSink::setCapturing(true);
    TraceSink::setEcho(false);
    auto small = BitmapData::fromFile(writePng("small.png", 3, 2, 0x80112233));
    ASSERT_TRUE(small);
    EXPECT_EQ(small->width(), 3);
    // The last pixel is read to cover both row and column offsets. Its half-transparent colour
    // must come back exactly, with the colour bytes not scaled by alpha.
    EXPECT_EQ(small->getPixel32(2, 1), 0x80112233u);

    // The limit is inclusive: 8193 pixels are refused and 8192 still load.
    EXPECT_FALSE(BitmapData::fromFile(writePng("wide.png", 8193, 1, 0xFFFFFFFF)));
    EXPECT_TRUE(TraceSink::contains("larger than 8192 px"));
    EXPECT_TRUE(BitmapData::fromFile(writePng("edge.png", 8192, 1, 0xFFFFFFFF)));
    EXPECT_FALSE(BitmapData::fromFile("/no/such/file.png"));
    // The second argument is only a label, which appears in the error message so that the source
    // can be found.
    EXPECT_FALSE(BitmapData::fromBytes({1, 2, 3}, "garbage"));
    EXPECT_TRUE(TraceSink::contains("cannot decode image garbage"));
    TraceSink::setCapturing(false);
    TraceSink::setEcho(true);
}

TEST(DisplayBitmap, FillRectClipsAndDrawScalesOver) {
    BitmapData target(8, 8, true, 0xFF000000);
    uint64_t before = target.version();
    target.fillRect(-2, 6, 4, 10, 0xFFFF0000);  // clipped to x 0..1, y 6..7
    EXPECT_GT(target.version(), before) << "a change re-uploads the texture";
    EXPECT_EQ(target.getPixel32(1, 7), 0xFFFF0000u);
    EXPECT_EQ(target.getPixel32(2, 7), 0xFF000000u);
    // Computing 7 + INT_MAX would overflow an int, so the width has to be clipped in another way.
    // Only the pixel at x 7 is filled.
    target.fillRect(7, 0, INT_MAX, 1, 0xFF0000FF);  // the far edge does not wrap around
    EXPECT_EQ(target.getPixel32(7, 0), 0xFF0000FFu);
    // The start itself lies far past the right edge, so nothing may be drawn, not even at a
    // wrapped position.
    target.fillRect(INT_MAX, 0, INT_MAX, 1, 0xFFFFFFFF);
    EXPECT_EQ(target.getPixel32(6, 0), 0xFF000000u);

    BitmapData source(2, 2, true, 0xFF00FF00);
    source.setPixel32(1, 1, 0x00000000);  // transparent texel leaves the target as it was
    // The matrix doubles the source and moves it 4 to the right. Source pixel 0,0 covers x 4..5, y
    // 0..1, and the transparent pixel 1,1 covers x 6..7, y 2..3, where the target stays black.
    target.draw(source, BitmapData::Matrix{2, 0, 0, 2, 4, 0});
    EXPECT_EQ(target.getPixel32(4, 0), 0xFF00FF00u);
    EXPECT_EQ(target.getPixel32(5, 1), 0xFF00FF00u) << "scaled 2×";
    EXPECT_EQ(target.getPixel32(7, 3), 0xFF000000u);
    EXPECT_EQ(target.getPixel32(3, 0), 0xFF000000u);
    // Degenerate or far-off transforms draw nothing (and convert no out-of-range coordinate).
    for (BitmapData::Matrix m : {BitmapData::Matrix{0, 0, 0, 0, 0, 0}, BitmapData::Matrix{NAN, 0, 0, 1, 0, 0},
                                 BitmapData::Matrix{1, 0, 0, 1, 1e300, 0}, BitmapData::Matrix{1e200, 0, 0, 1e200, -1e300, 0},
                                 BitmapData::Matrix{1, 0, 0, 1, INFINITY, 0}}) {
        // Each matrix gets a new target, so a stray pixel is reported with the matrix that drew
        // it.
        BitmapData untouched(4, 4, true, 0xFF000000);
        untouched.draw(source, m);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) EXPECT_EQ(untouched.getPixel32(x, y), 0xFF000000u) << m.a << " " << m.tx;
    }

    TraceSink::setEcho(false);
    // 100000 x 100000 pixels at 4 bytes each would need 40 GB, and the pixel count alone exceeds a
    // 32-bit int. The constructor leaves an empty bitmap with width 0.
    BitmapData absurd(100000, 100000);
    EXPECT_EQ(absurd.width(), 0) << "no 40 GB allocation";
    TraceSink::setEcho(true);

    BitmapData opaque(1, 1, false, 0x00123456);
    EXPECT_EQ(opaque.getPixel32(0, 0), 0xFF123456u) << "a non-transparent bitmap keeps alpha 255";
    // The clone has pixels of its own, so writing to it leaves the original unchanged.
    auto copy = opaque.clone();
    copy->setPixel32(0, 0, 0xFF000000);
    EXPECT_EQ(opaque.getPixel32(0, 0), 0xFF123456u);
}

TEST(DisplayBitmap, DecodingRunsOnWorkerThreads) {
    std::string path = writePng("shared.png", 64, 64, 0xFF336699);
    // Four threads add to this counter at the same time, so it has to be atomic.
    std::atomic<int> decoded{0};
    std::vector<std::thread> workers;
    for (int i = 0; i < 4; ++i)
        workers.emplace_back([&] {
            for (int k = 0; k < 5; ++k) {
                auto bitmap = BitmapData::fromFile(path);
                // A failed decode or a wrong pixel is just not counted. With 4 workers and 5
                // rounds each, one fault brings the total below 20.
                if (bitmap && bitmap->getPixel32(63, 63) == 0xFF336699u) ++decoded;
            }
        });
    // All workers must finish before the total is read and before the locals they capture by
    // reference go away.
    for (auto& w : workers) w.join();
    EXPECT_EQ(decoded.load(), 20);
}

// A made bitmap is one colour in every pixel, whatever size leaves the fill's last copy short;
// an opaque bitmap takes the colour as opaque, a clear one stays clear.
TEST(DisplayBitmap, AMadeBitmapIsTheFillColourInEveryPixel) {
    // The expected colour is separate from the fill because an opaque bitmap forces alpha to 255:
    // 0x00445566 becomes 0xFF445566.
    struct Case {
        int width, height;
        bool transparent;
        uint32_t fill, expected;
    };
    // The sizes give 1, 65, 21, 1920 and 63 pixels. Apart from the first, none is a power of two,
    // so a fill that doubles its copied block ends with a partial copy.
    const Case cases[] = {
        {1, 1, true, 0xFFB3DFD8u, 0xFFB3DFD8u}, {13, 5, true, 0x80112233u, 0x80112233u},
        {3, 7, false, 0x00445566u, 0xFF445566u}, {640, 3, true, 0x00000000u, 0x00000000u},
        {7, 9, false, 0x00000000u, 0xFF000000u},
    };
    for (const auto& c : cases) {
        const BitmapData bitmap(c.width, c.height, c.transparent, c.fill);
        // Mismatches are counted and checked once, so a bad fill gives one message per bitmap and
        // not one per pixel.
        int wrong = 0;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) wrong += bitmap.getPixel32(x, y) != c.expected;
        EXPECT_EQ(wrong, 0) << c.width << "x" << c.height << " filled with " << std::hex << c.fill;
    }
}
