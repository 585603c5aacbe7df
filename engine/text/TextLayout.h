// Lines of positioned glyphs for a text in one font and size, with optional word wrapping.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "text/FontFace.h"

struct TextLayout {
    struct PlacedGlyph {
        const FontFace::Glyph* glyph;
        float penX;  // px from the line's left edge
        int line;
    };
    struct Line {
        float width = 0;  // px, trailing spaces excluded
    };

    std::vector<PlacedGlyph> glyphs;
    std::vector<Line> lines;  // at least one
    float lineHeight = 0;     // px
    float ascender = 0;       // px from a line's top to its baseline

    float textWidth() const;   // widest line (px)
    float textHeight() const;  // lines × lineHeight (px)

    // "\n" breaks lines; with wrapWidth > 0, lines also break at spaces before that width (px), and a
    // single word wider than the line is broken between characters. A null face lays out nothing.
    static TextLayout build(FontFace* face, int pixelSize, const std::string& utf8, float wrapWidth);
    static std::u32string decodeUtf8(const std::string& utf8);  // invalid bytes become U+FFFD
};
