// Shelf packing of glyph coverage into shared atlas pages.
#include "text/GlyphAtlas.h"

#include "render/Texture.h"

namespace {
// Glyph bitmaps are packed left to right on shelves, and insert opens a new page when place
// refuses the last one. A page's coverage buffer is shared with its texture's row callback, so
// insert writes the bytes and marks the rows dirty. Slots are not moved or freed, so the atlas
// positions stored in glyphs stay valid.
constexpr int padding = 1;  // px between glyphs, so linear filtering never bleeds

// Rows [firstRow, endRow) of a page as white pixels whose alpha is the coverage.
std::vector<std::uint8_t> whiteWithAlpha(const std::vector<std::uint8_t>& coverage, int firstRow, int endRow) {
    const size_t first = size_t(firstRow) * GlyphAtlas::pageSize, end = size_t(endRow) * GlyphAtlas::pageSize;
    std::vector<std::uint8_t> rgba((end - first) * 4, 255);
    for (size_t i = first; i < end; ++i) rgba[(i - first) * 4 + 3] = coverage[i];
    return rgba;
}
}  // namespace

GlyphAtlas::Page GlyphAtlas::newPage() {
    Page page;
    page.coverage = std::make_shared<std::vector<std::uint8_t>>(size_t(pageSize) * pageSize, 0);
    page.texture = std::make_shared<Texture>(pageSize, pageSize, whiteWithAlpha(*page.coverage, 0, pageSize));
    page.texture->takePixels();  // made again from the coverage at each upload
    // The lambda holds its own reference to the buffer, not to the Page, which moves when pages_
    // grows.
    page.texture->keepOnGpuOnlyFromRows([coverage = page.coverage](int firstRow, int endRow) {
        return whiteWithAlpha(*coverage, firstRow, endRow);
    });
    return page;
}

GlyphAtlas& GlyphAtlas::shared() {
    static GlyphAtlas atlas;
    return atlas;
}

bool GlyphAtlas::place(Page& page, int width, int height, Slot& slot) {
    // With shelfX 1000, a 30 px glyph needs 1031 and starts a new shelf below the tallest glyph of
    // this one.
    if (page.shelfX + width + padding > pageSize) {
        page.shelfY += page.shelfHeight + padding;
        page.shelfX = 0;
        page.shelfHeight = 0;
    }
    if (page.shelfY + height + padding > pageSize) return false;
    // The first glyph lands at (1, 1); if it is 10 px wide it covers columns 1 to 10 and the next
    // starts at 12.
    slot.x = page.shelfX + padding;
    slot.y = page.shelfY + padding;
    page.shelfX += width + padding;
    if (height > page.shelfHeight) page.shelfHeight = height;
    return true;
}

GlyphAtlas::Slot GlyphAtlas::insert(const unsigned char* coverage, int width, int height, int pitch) {
    Slot slot;
    // Whatever passes this test fits an empty page, so the result of the second place call needs
    // no check.
    if (width <= 0 || height <= 0 || width + 2 * padding > pageSize || height + 2 * padding > pageSize) return slot;
    if (pages_.empty() || !place(pages_.back(), width, height, slot)) {
        pages_.push_back(newPage());
        place(pages_.back(), width, height, slot);
    }
    slot.page = int(pages_.size()) - 1;
    Page& page = pages_.back();
    for (int row = 0; row < height; ++row)
        for (int col = 0; col < width; ++col)
            (*page.coverage)[size_t(slot.y + row) * pageSize + size_t(slot.x + col)] = coverage[row * pitch + col];
    page.texture->markRowsDirty(slot.y, slot.y + height);
    return slot;
}
