// The shared glyph atlas: pages of coverage (white, alpha = ink) that every font and size packs into.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class Texture;

class GlyphAtlas {
public:
    static constexpr int pageSize = 1024;  // px per side

    struct Slot {
        int page = -1;  // −1: did not fit (nothing drawn)
        int x = 0, y = 0;
    };

    static GlyphAtlas& shared();

    // Copies a coverage bitmap (one byte per px, rows of pitch bytes) into free space.
    Slot insert(const unsigned char* coverage, int width, int height, int pitch);
    // A page as a texture of white pixels whose alpha is the coverage.
    const std::shared_ptr<Texture>& page(int index) const { return pages_[size_t(index)].texture; }
    int pageCount() const { return int(pages_.size()); }

private:
    // The page's coverage is held here at one byte a px; its texture makes the white pixels from it
    // at each upload and keeps them on the GPU only (a quarter of the memory an RGBA copy takes).
    struct Page {
        std::shared_ptr<std::vector<std::uint8_t>> coverage;  // pageSize² bytes, rows top first
        std::shared_ptr<Texture> texture;
        int shelfX = 0, shelfY = 0, shelfHeight = 0;  // current shelf cursor (px)
    };
    static Page newPage();
    bool place(Page& page, int width, int height, Slot& slot);

    std::vector<Page> pages_;
};
