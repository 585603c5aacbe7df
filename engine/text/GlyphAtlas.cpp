// Shelf packing of glyph coverage into shared atlas pages.
#include "text/GlyphAtlas.h"

#include "render/Texture.h"

namespace {
constexpr int padding = 1;  // px between glyphs, so linear filtering never bleeds

std::vector<std::uint8_t> whiteWithAlpha(const std::vector<std::uint8_t>& coverage) {
    std::vector<std::uint8_t> rgba(coverage.size() * 4, 255);
    for (size_t i = 0; i < coverage.size(); ++i) rgba[i * 4 + 3] = coverage[i];
    return rgba;
}
}  // namespace

GlyphAtlas::Page GlyphAtlas::newPage() {
    Page page;
    page.coverage = std::make_shared<std::vector<std::uint8_t>>(size_t(pageSize) * pageSize, 0);
    page.texture = std::make_shared<Texture>(pageSize, pageSize, whiteWithAlpha(*page.coverage));
    page.texture->takePixels();  // made again from the coverage at each upload
    page.texture->keepOnGpuOnly([coverage = page.coverage] { return whiteWithAlpha(*coverage); });
    return page;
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
        pages_.push_back(newPage());
        place(pages_.back(), width, height, slot);
    }
    slot.page = int(pages_.size()) - 1;
    Page& page = pages_.back();
    for (int row = 0; row < height; ++row)
        for (int col = 0; col < width; ++col)
            (*page.coverage)[size_t(slot.y + row) * pageSize + size_t(slot.x + col)] = coverage[row * pitch + col];
    page.texture->markDirty();
    return slot;
}
