// FreeType faces: metrics and cached glyph rasterisation into the shared atlas.
#include "text/FontFace.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "core/Trace.h"
#include "text/GlyphAtlas.h"

namespace {

// A font file is read whole into memory, FreeType opens a face over it, and metrics and glyphs are
// served from caches keyed by pixel size. The face holds one selected size at a time, so a cache
// miss must call selectSize before reading from FreeType. Rendered bitmaps go into the shared
// atlas, and the glyph keeps only its place there.
FT_Library library() {
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) trace("FreeType failed to start; texts draw nothing");
        return l;
    }();
    return lib;
}

}  // namespace

std::shared_ptr<FontFace> FontFace::fromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        trace("cannot read font file " + path);
        return nullptr;
    }
    std::shared_ptr<FontFace> font(new FontFace());
    font->path_ = path;
    font->bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!library() || FT_New_Memory_Face(library(), font->bytes_.data(), FT_Long(font->bytes_.size()), 0,
                                         &font->face_) != 0) {
        font->face_ = nullptr;
        trace("cannot parse font file " + path);
        return nullptr;
    }
    return font;
}

FontFace::~FontFace() {
    // This runs before the members are destroyed, so bytes_ still exists while FreeType closes the
    // face.
    if (face_) FT_Done_Face(face_);
}

void FontFace::selectSize(int pixelSize) {
    if (selectedSize_ == pixelSize) return;
    // A size from a script can be 0, negative or absurd: rasterise within what a glyph atlas page holds.
    FT_Set_Pixel_Sizes(face_, 0, FT_UInt(std::clamp(pixelSize, 1, GlyphAtlas::pageSize)));
    // The requested size is remembered, not the clamped one, so repeating an out-of-range request
    // returns early as well.
    selectedSize_ = pixelSize;
}

FontFace::Metrics FontFace::metrics(int pixelSize) {
    auto found = metrics_.find(pixelSize);
    if (found != metrics_.end()) return found->second;
    selectSize(pixelSize);
    const FT_Size_Metrics& m = face_->size->metrics;
    // FreeType gives these in 1/64 px, with the descender negative below the baseline: -192
    // becomes 3.
    Metrics result{float(m.ascender) / 64, float(-m.descender) / 64, float(m.height) / 64};
    return metrics_[pixelSize] = result;
}

const FontFace::Glyph& FontFace::glyph(uint32_t codepoint, int pixelSize) {
    auto key = std::make_pair(pixelSize, codepoint);
    auto found = glyphs_.find(key);
    if (found != glyphs_.end()) return found->second;
    // The entry is made before loading, so a glyph that fails to load is cached empty, with
    // advance 0 and page -1. References into a std::map survive later insertions, which the
    // pointers kept in text layouts rely on.
    Glyph& g = glyphs_[key];
    selectSize(pixelSize);
    if (FT_Load_Char(face_, codepoint, FT_LOAD_RENDER) != 0) return g;
    FT_GlyphSlot slot = face_->glyph;
    g.advance = float(slot->advance.x) / 64;
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.width = int(slot->bitmap.width);
    g.height = int(slot->bitmap.rows);
    // An empty or non-grey bitmap keeps page -1 but retains its advance.
    if (g.width > 0 && g.height > 0 && slot->bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
        auto placed = GlyphAtlas::shared().insert(slot->bitmap.buffer, g.width, g.height, slot->bitmap.pitch);
        g.page = placed.page;
        g.atlasX = placed.x;
        g.atlasY = placed.y;
    }
    return g;
}
