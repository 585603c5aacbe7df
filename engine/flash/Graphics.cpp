// Rectangles and lines as solid quads.
#include "flash/Graphics.h"

#include <algorithm>
#include <cmath>

#include "render/DrawList.h"

// Turns rectangles and line segments into four-cornered quads in local px and keeps them until
// cleared. A shape takes the fill, line style and pen position in force when it is added, so these
// have to be set beforehand; later changes leave stored quads as they are. Each quad enters
// through addQuad, which also grows the bounding box, and draw() replays them in the order added.
void Graphics::clear() {
    quads_.clear();
    bounds_ = {};
    fill_.reset();
    lineThickness_ = 0;
    penX_ = penY_ = 0;
}

void Graphics::lineStyle(double thickness, std::uint32_t rgb, double alpha) {
    lineThickness_ = thickness;
    lineColor_ = rgb;
    lineAlpha_ = alpha;
}

void Graphics::beginFill(std::uint32_t rgb, double alpha) { fill_ = std::make_pair(rgb, alpha); }
void Graphics::endFill() { fill_.reset(); }

void Graphics::moveTo(double x, double y) {
    penX_ = x;
    penY_ = y;
}

void Graphics::lineTo(double x, double y) {
    addLine(penX_, penY_, x, y);
    moveTo(x, y);
}

void Graphics::addLine(double x0, double y0, double x1, double y1) {
    const double length = std::hypot(x1 - x0, y1 - y0);
    if (lineThickness_ <= 0 || length <= 0) return;
    // Offset half the thickness to each side of the segment.
    const double nx = -(y1 - y0) / length * lineThickness_ / 2, ny = (x1 - x0) / length * lineThickness_ / 2;
    // From (0, 0) to (10, 0) at thickness 2, ny is 1, so the quad covers y -1 to 1 and ends flush
    // at x 0 and 10.
    addQuad(Quad{{{x0 + nx, y0 + ny}, {x1 + nx, y1 + ny}, {x1 - nx, y1 - ny}, {x0 - nx, y0 - ny}}, lineColor_,
                 lineAlpha_});
}

void Graphics::drawRect(double x, double y, double width, double height) {
    if (fill_) {
        addQuad(Quad{{{x, y}, {x + width, y}, {x + width, y + height}, {x, y + height}}, fill_->first, fill_->second});
    }
    // The outline follows the fill so that it lies on top. Half its thickness falls outside: a 10
    // × 10 rectangle at thickness 2 measures 12 × 12.
    addLine(x, y, x + width, y);
    addLine(x + width, y, x + width, y + height);
    addLine(x + width, y + height, x, y + height);
    addLine(x, y + height, x, y);
    moveTo(x, y);
}

void Graphics::draw(DrawList& picture, const DisplayTransform& t) const {
    for (const auto& q : quads_) {
        QuadDraw quad;
        for (int i = 0; i < 4; ++i) {
            quad.corners[i] = Vec2{static_cast<float>(t.x + q.corners[i][0] * t.scale),
                                   static_cast<float>(t.y + q.corners[i][1] * t.scale)};
        }
        quad.color = ColorTransform::tint(q.rgb, static_cast<float>(q.alpha * t.alpha));
        picture.add(quad);
    }
}

void Graphics::addQuad(const Quad& quad) {
    quads_.push_back(quad);
    for (const auto& c : quad.corners) bounds_.include(DisplayBounds::of(c[0], c[1], c[0], c[1]));
}
