// Shelf packing of atlas frames: rows of frames, tallest first, in a sheet of a chosen width.
#pragma once

#include <vector>

namespace assetgen {

struct PackedRect {
    int x = 0, y = 0, w = 0, h = 0;
};

struct PackResult {
    std::vector<PackedRect> rects;  // same order as the sizes given
    int width = 0, height = 0;      // sheet size
};

class ShelfPacker {
public:
    // sizes: (w, h) per frame; padding: free pixels between frames and around the sheet's edge.
    static PackResult pack(const std::vector<PackedRect>& sizes, int padding);
};

}  // namespace assetgen
