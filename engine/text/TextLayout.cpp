// Greedy line breaking over glyph advances.
#include "text/TextLayout.h"

#include <algorithm>

// build splits the decoded text at line feeds, and Builder places each part word by word, opening
// a line when the next word would pass wrapWidth. A glyph records its line index and its pen x
// from the line's start; alignment and vertical position are left to the caller. The glyph
// pointers refer to the face's cache, so the face must outlive the layout.
float TextLayout::textWidth() const {
    float widest = 0;
    for (const Line& l : lines) widest = std::max(widest, l.width);
    return widest;
}

float TextLayout::textHeight() const { return float(lines.size()) * lineHeight; }

std::u32string TextLayout::decodeUtf8(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // A stray continuation byte, or a sequence cut off by the end of the string, yields U+FFFD
        // for one byte.
        if (extra < 0 || i + extra >= s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload: C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9.
        uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            unsigned char next = static_cast<unsigned char>(s[i + k]);
            if ((next & 0xC0) != 0x80) valid = false;
            cp = (cp << 6) | (next & 0x3F);
        }
        out.push_back(valid ? cp : 0xFFFD);
        // After a bad sequence only the lead byte is skipped, so a valid character right behind it
        // is still decoded.
        i += valid ? extra + 1 : 1;
    }
    return out;
}

namespace {

struct Builder {
    TextLayout& out;
    FontFace& face;
    int size;
    float wrapWidth;
    float pen = 0;

    float advanceOf(char32_t c) { return face.glyph(c, size).advance; }

    void newLine() {
        out.lines.push_back({});
        pen = 0;
    }
    void place(char32_t c) {
        const FontFace::Glyph& g = face.glyph(c, size);
        out.glyphs.push_back({&g, pen, int(out.lines.size()) - 1});
        pen += g.advance;
        // Spaces move the pen but not the width, so trailing ones do not shift aligned lines.
        if (c != U' ') out.lines.back().width = pen;
    }
    float wordWidth(const std::u32string& word) {
        float w = 0;
        for (char32_t c : word) w += advanceOf(c);
        return w;
    }
    void placeWord(const std::u32string& word) {
        bool wraps = wrapWidth > 0;
        // At pen 70, a 40 px word passes a wrapWidth of 100 and moves down. The pen > 0 test
        // avoids an empty line before an overlong word.
        if (wraps && pen > 0 && pen + wordWidth(word) > wrapWidth) newLine();
        for (char32_t c : word) {
            // A word wider than a whole line is broken between characters, with at least one glyph
            // per line.
            if (wraps && pen > 0 && pen + advanceOf(c) > wrapWidth) newLine();
            place(c);
        }
    }
    void paragraph(const std::u32string& text) {
        size_t i = 0;
        while (i < text.size()) {
            size_t end = text.find(U' ', i);
            if (end == std::u32string::npos) end = text.size();
            if (end > i) placeWord(text.substr(i, end - i));
            for (; end < text.size() && text[end] == U' '; ++end) place(U' ');  // spaces never start a wrap
            i = end;
        }
    }
};

}  // namespace

TextLayout TextLayout::build(FontFace* face, int pixelSize, const std::string& utf8, float wrapWidth) {
    TextLayout layout;
    // There is at least one line even without text or a face; Builder relies on it when calling
    // lines.back().
    layout.lines.push_back({});
    if (!face || pixelSize <= 0) return layout;
    FontFace::Metrics m = face->metrics(pixelSize);
    layout.lineHeight = m.lineHeight;
    layout.ascender = m.ascender;
    Builder builder{layout, *face, pixelSize, wrapWidth};
    std::u32string text = decodeUtf8(utf8);
    size_t start = 0;
    while (true) {
        size_t breakAt = text.find(U'\n', start);
        std::u32string part = text.substr(start, breakAt == std::u32string::npos ? std::u32string::npos : breakAt - start);
        if (!part.empty() && part.back() == U'\r') part.pop_back();
        builder.paragraph(part);
        if (breakAt == std::u32string::npos) break;
        // Text ending in a line feed therefore gets an empty last line, which counts in
        // textHeight.
        builder.newLine();
        start = breakAt + 1;
    }
    return layout;
}
