// Quads collected for one render target (a camera picture, the game picture, a bitmap), in draw order,
// grouped into runs of equal texture, shader, blend and filtering. QuadRenderer turns each run into one draw call.
#pragma once

#include <memory>
#include <vector>

#include "render/RenderTypes.h"

struct QuadVertex {
    float x, y;        // target pixels, y down
    float u, v;        // texture coordinate, v = 0 at the top row
    float mul[4];      // colour multiplier (rgba)
    float off[4];      // colour offset (rgba, 0..1)
};

class DrawList {
public:
    struct Run {
        std::shared_ptr<Texture> texture;  // null: solid (the renderer's white texel)
        std::shared_ptr<FlxGraphicsShader> shader;  // null: default
        BlendMode blend = BlendMode::Normal;
        bool smoothing = false;
        size_t firstQuad = 0;
        size_t quadCount = 0;
    };

    // Adds a quad whose corners are already in target pixels.
    void add(const QuadDraw& quad);
    // Adds another list's quads after these, in order (a run continuing the last one merges into it).
    void append(const DrawList& other);
    void clear();
    bool empty() const { return runs_.empty(); }
    size_t quadCount() const { return vertices_.size() / 4; }
    const std::vector<QuadVertex>& vertices() const { return vertices_; }
    const std::vector<Run>& runs() const { return runs_; }

private:
    std::vector<QuadVertex> vertices_;
    std::vector<Run> runs_;
};
