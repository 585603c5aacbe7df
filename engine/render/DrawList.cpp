// Appending quads to the vertex stream and merging them into runs of equal state.
#include "render/DrawList.h"

namespace {
// Consecutive quads with the same state share a run, and a run addresses its vertices by quad
// index, four vertices per quad. Only the last run is compared, since merging into an earlier one
// would change the draw order. Both add and append must therefore keep runs_ and vertices_ in
// step.
bool continues(const std::vector<DrawList::Run>& runs, const std::shared_ptr<Texture>& texture,
               const std::shared_ptr<FlxGraphicsShader>& shader, BlendMode blend, bool smoothing) {
    return !runs.empty() && runs.back().texture == texture && runs.back().shader == shader &&
           runs.back().blend == blend && runs.back().smoothing == smoothing;
}
}  // namespace

void DrawList::add(const QuadDraw& quad) {
    if (!continues(runs_, quad.texture, quad.shader, quad.blend, quad.smoothing))
        runs_.push_back(Run{quad.texture, quad.shader, quad.blend, quad.smoothing, quadCount(), 0});
    // The run was opened with quadCount() before any vertex was pushed, so firstQuad is the index
    // of this quad.
    ++runs_.back().quadCount;
    const ColorTransform& c = quad.color;
    for (int i = 0; i < 4; ++i) {
        const float a = c.alphaMultiplier * quad.cornerAlpha[i];
        vertices_.push_back(QuadVertex{quad.corners[i].x, quad.corners[i].y, quad.uv[i].x, quad.uv[i].y,
                                       {c.redMultiplier, c.greenMultiplier, c.blueMultiplier, a},
                                       {c.redOffset, c.greenOffset, c.blueOffset, c.alphaOffset}});
    }
}

void DrawList::append(const DrawList& other) {
    for (const Run& run : other.runs_) {
        if (continues(runs_, run.texture, run.shader, run.blend, run.smoothing)) {
            runs_.back().quadCount += run.quadCount;
        } else {
            Run moved = run;
            // Indices are rebased to this list: with 10 quads already here, the other list's first
            // run starts at 10 instead of 0. This has to be read before the vertices are inserted.
            moved.firstQuad = quadCount();
            runs_.push_back(moved);
        }
        // A run with firstQuad 2 and quadCount 3 copies vertices 8 to 19.
        const auto first = other.vertices_.begin() + static_cast<std::ptrdiff_t>(run.firstQuad * 4);
        vertices_.insert(vertices_.end(), first, first + static_cast<std::ptrdiff_t>(run.quadCount * 4));
    }
}

void DrawList::clear() {
    vertices_.clear();
    runs_.clear();
}
