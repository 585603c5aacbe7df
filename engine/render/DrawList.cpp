// Appending quads to the vertex stream and merging them into runs of equal state.
#include "render/DrawList.h"

void DrawList::add(const QuadDraw& quad) {
    const bool sameRun = !runs_.empty() && runs_.back().texture == quad.texture && runs_.back().shader == quad.shader &&
                         runs_.back().blend == quad.blend && runs_.back().smoothing == quad.smoothing;
    if (!sameRun) runs_.push_back(Run{quad.texture, quad.shader, quad.blend, quad.smoothing, quadCount(), 0});
    ++runs_.back().quadCount;
    const ColorTransform& c = quad.color;
    for (int i = 0; i < 4; ++i) {
        const float a = c.alphaMultiplier * quad.cornerAlpha[i];
        vertices_.push_back(QuadVertex{quad.corners[i].x, quad.corners[i].y, quad.uv[i].x, quad.uv[i].y,
                                       {c.redMultiplier, c.greenMultiplier, c.blueMultiplier, a},
                                       {c.redOffset, c.greenOffset, c.blueOffset, c.alphaOffset}});
    }
}

void DrawList::clear() {
    vertices_.clear();
    runs_.clear();
}
