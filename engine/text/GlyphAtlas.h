// The shared glyph atlas: pages of coverage (white, alpha = ink) that every font and size packs into.
#pragma once

#include <memory>
#include <vector>

class BitmapData;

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
    const std::shared_ptr<BitmapData>& page(int index) const { return pages_[size_t(index)].bitmap; }
    int pageCount() const { return int(pages_.size()); }

private:
    struct Page {
        std::shared_ptr<BitmapData> bitmap;
        int shelfX = 0, shelfY = 0, shelfHeight = 0;  // current shelf cursor (px)
    };
    bool place(Page& page, int width, int height, Slot& slot);

    std::vector<Page> pages_;
};
