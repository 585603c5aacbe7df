// FreeType rasterisation of label text: measure at a trial size, then draw line by line.
#include "TextPainter.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace assetgen {

// Holds the FreeType handles behind the header's forward declaration, so users of the class need
// no FreeType headers.
struct TextPainter::Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
};

const char* TextPainter::fontPath() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"; }

TextPainter::TextPainter() : face_(std::make_unique<Face>()) {
    if (!std::filesystem::exists(fontPath()))
        throw std::runtime_error(std::string("label font ") + fontPath() + " is missing: install the Debian package fonts-dejavu-core");
    // FreeType calls return 0 on success, so the || stops at the first error and the font is
    // opened only with a working library.
    if (FT_Init_FreeType(&face_->library) || FT_New_Face(face_->library, fontPath(), 0, &face_->face))
        throw std::runtime_error(std::string("FreeType cannot open ") + fontPath());
}

// The face must go first: closing the library also destroys its faces, and releasing one
// afterwards would touch freed memory.
TextPainter::~TextPainter() {
    if (face_->face) FT_Done_Face(face_->face);
    if (face_->library) FT_Done_FreeType(face_->library);
}

namespace {

// A trailing newline adds no line ("A\n" gives one), but inner empty lines count. Empty text gives
// one empty line, so drawCentered never divides by a line count of zero.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    if (lines.empty()) lines.emplace_back();
    return lines;
}

// Code points of UTF-8 text; a malformed byte stands for itself.
std::vector<FT_ULong> codePoints(const std::string& text) {
    std::vector<FT_ULong> points;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte tells how many continuation bytes follow.
        const size_t extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
        // Strips the length marker from the lead byte. For C3 A9 the mask is 0x1F, leaving 3, and
        // the loop below makes 3 << 6 | 0x29 = 0xE9.
        FT_ULong point = extra ? lead & (0x3F >> extra) : lead;
        // False when the text ends inside the sequence, which also keeps the loop from reading
        // past the end.
        bool valid = i + extra < text.size();
        for (size_t k = 1; valid && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            point = (point << 6) | (next & 0x3F);
        }
        points.push_back(valid ? point : lead);
        // After a malformed sequence only the lead byte is skipped, so an intact character right
        // behind it is still decoded.
        i += valid ? extra + 1 : 1;
    }
    return points;
}

// Measures at whatever pixel size the face has at that moment, so the size must be set before the
// call. Advances come in 1/64 pixel. Characters that fail to load add no width, just as
// drawCentered skips them.
double lineWidth(FT_Face face, const std::vector<FT_ULong>& line) {
    double width = 0;
    for (FT_ULong c : line)
        if (!FT_Load_Char(face, c, FT_LOAD_DEFAULT)) width += face->glyph->advance.x / 64.0;
    return width;
}

}  // namespace

void TextPainter::drawCentered(PixelCanvas& canvas, const std::string& text, const Box& box, Rgba color,
                               double maxPixels, Rgba outline) {
    FT_Face face = face_->face;
    std::vector<std::vector<FT_ULong>> lines;
    for (const auto& line : splitLines(text)) lines.push_back(codePoints(line));
    const double rim = outline.a > 0 ? 2.0 : 0.0;
    // Measure at a reference size and scale: advances grow linearly with the pixel size.
    const int reference = 64;
    FT_Set_Pixel_Sizes(face, 0, reference);
    // Starting at 1 keeps the division below valid for empty text.
    double widest = 1;
    for (const auto& line : lines) widest = std::max(widest, lineWidth(face, line));
    const double lineFactor = 1.2;
    // With a 200 px box, a 2 px rim and a widest line of 392 px at size 64, this gives 196 / 392 *
    // 64 = 32.
    const double byWidth = (box.w - 2 * rim) / widest * reference;
    const double byHeight = (box.h - 2 * rim) / (lines.size() * lineFactor);
    // Rounds down so the text does not outgrow the fitted size. The lower limit of 4 wins over the
    // box, so text in a tiny box can overrun it.
    const int size = static_cast<int>(std::floor(std::clamp(std::min({byWidth, byHeight, maxPixels}), 4.0, 400.0)));
    // Replaces the reference size; the line widths and metrics read below must belong to the final
    // size.
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size));

    const double lineHeight = size * lineFactor;
    // FreeType gives the descender as a negative number below the baseline; the sign is turned to
    // get a depth.
    const double ascent = face->size->metrics.ascender / 64.0, descent = -face->size->metrics.descender / 64.0;
    // Centres the block of lines in the box, then ascent plus descent within the first line, and
    // steps down to the baseline. Two lines of 30 px in a 100 px box start 20 px below its top.
    double baseline = box.y + (box.h - lineHeight * lines.size()) / 2 + (lineHeight - ascent - descent) / 2 + ascent;
    for (const auto& line : lines) {
        double penX = box.x + (box.w - lineWidth(face, line)) / 2;
        for (FT_ULong c : line) {
            if (FT_Load_Char(face, c, FT_LOAD_RENDER)) continue;
            const FT_GlyphSlot glyph = face->glyph;
            const int left = static_cast<int>(std::lround(penX)) + glyph->bitmap_left;
            // bitmap_top counts upwards from the baseline while canvas rows grow downwards, hence
            // the subtraction.
            const int top = static_cast<int>(std::lround(baseline)) - glyph->bitmap_top;
            auto stamp = [&](int dx, int dy, Rgba ink) {
                for (unsigned row = 0; row < glyph->bitmap.rows; ++row)
                    for (unsigned col = 0; col < glyph->bitmap.width; ++col) {
                        // Rows are pitch bytes apart, which can be more than the width. The value
                        // is the pixel's coverage, used as the opacity.
                        const uint8_t value = glyph->bitmap.buffer[row * static_cast<unsigned>(glyph->bitmap.pitch) + col];
                        if (value) canvas.blend(left + static_cast<int>(col) + dx, top + static_cast<int>(row) + dy, ink, value / 255.0);
                    }
            };
            // Stamps eight copies shifted by 2 px around the glyph before the glyph itself, so its
            // fill ends up on top of its own rim.
            if (rim > 0)
                for (int dy = -2; dy <= 2; dy += 2)
                    for (int dx = -2; dx <= 2; dx += 2)
                        if (dx || dy) stamp(dx, dy, outline);
            stamp(0, 0, color);
            // The pen stays fractional and is rounded only when placing a glyph, so rounding
            // errors do not add up along the line.
            penX += glyph->advance.x / 64.0;
        }
        baseline += lineHeight;
    }
}

}  // namespace assetgen
