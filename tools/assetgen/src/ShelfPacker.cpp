// Sheet width is about the square root of the total area (never narrower than the widest frame),
// capped at 4096 so that every GPU can take the texture; height follows from the rows.
#include "ShelfPacker.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace assetgen {

PackResult ShelfPacker::pack(const std::vector<PackedRect>& sizes, int padding) {
    PackResult result;
    result.rects.resize(sizes.size());
    if (sizes.empty()) {
        result.width = result.height = 1;
        return result;
    }
    double area = 0;
    int widest = 0;
    for (const auto& s : sizes) {
        area += static_cast<double>(s.w + padding) * (s.h + padding);
        widest = std::max(widest, s.w);
    }
    const int width = std::max(widest + 2 * padding, std::min(4096, static_cast<int>(std::ceil(std::sqrt(area) * 1.05)) + padding));

    std::vector<size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return sizes[a].h > sizes[b].h; });

    int x = padding, y = padding, rowHeight = 0, usedWidth = 0;
    for (size_t index : order) {
        const auto& s = sizes[index];
        if (x + s.w + padding > width && x > padding) {
            y += rowHeight + padding;
            x = padding;
            rowHeight = 0;
        }
        result.rects[index] = {x, y, s.w, s.h};
        x += s.w + padding;
        usedWidth = std::max(usedWidth, x);
        rowHeight = std::max(rowHeight, s.h);
    }
    result.width = usedWidth;
    result.height = y + rowHeight + padding;
    return result;
}

}  // namespace assetgen
