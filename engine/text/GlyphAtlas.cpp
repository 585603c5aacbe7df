// Shelf packing of glyph coverage into shared atlas pages.
#include "text/GlyphAtlas.h"

#include "display/BitmapData.h"

namespace {
constexpr int padding = 1;  // px between glyphs, so linear filtering never bleeds
}

GlyphAtlas& GlyphAtlas::shared() {
    static GlyphAtlas atlas;
    return atlas;
}

bool GlyphAtlas::place(Page& page, int width, int height, Slot& slot) {
    if (page.shelfX + width + padding > pageSize) {
        page.shelfY += page.shelfHeight + padding;
        page.shelfX = 0;
        page.shelfHeight = 0;
    }
    if (page.shelfY + height + padding > pageSize) return false;
    slot.x = page.shelfX + padding;
    slot.y = page.shelfY + padding;
    page.shelfX += width + padding;
    if (height > page.shelfHeight) page.shelfHeight = height;
    return true;
}

GlyphAtlas::Slot GlyphAtlas::insert(const unsigned char* coverage, int width, int height, int pitch) {
    Slot slot;
    if (width <= 0 || height <= 0 || width + 2 * padding > pageSize || height + 2 * padding > pageSize) return slot;
    if (pages_.empty() || !place(pages_.back(), width, height, slot)) {
        pages_.push_back(Page{std::make_shared<BitmapData>(pageSize, pageSize, true, 0x00FFFFFF)});
        place(pages_.back(), width, height, slot);
    }
    slot.page = int(pages_.size()) - 1;
    auto& pixels = pages_.back().bitmap->mutablePixels();
    for (int row = 0; row < height; ++row)
        for (int col = 0; col < width; ++col)
            pixels[(size_t(slot.y + row) * pageSize + size_t(slot.x + col)) * 4 + 3] = coverage[row * pitch + col];
    return slot;
}
