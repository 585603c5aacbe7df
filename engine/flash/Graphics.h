// Vector drawing of a display object: filled and outlined rectangles and straight lines, kept as
// shapes and drawn as solid quads in the owner's local px.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "flash/DisplayObject.h"

class Graphics {
public:
    void clear();
    void lineStyle(double thickness, std::uint32_t rgb = 0, double alpha = 1);  // thickness ≤ 0: no lines
    void beginFill(std::uint32_t rgb, double alpha = 1);
    void endFill();
    void moveTo(double x, double y);
    void lineTo(double x, double y);  // a line from the pen with the line style
    void drawRect(double x, double y, double width, double height);  // the open fill, outlined by the line style

    // Adds the shapes to the picture under the owner's transform.
    void draw(DrawList& picture, const DisplayTransform& t) const;
    // The box of everything drawn (line thickness included), local px; empty when nothing is.
    // Kept up to date as shapes are added, so reading it between many shapes stays cheap.
    DisplayBounds bounds() const { return bounds_; }
    bool empty() const { return quads_.empty(); }

private:
    struct Quad {
        double corners[4][2];  // local px, TL TR BR BL
        std::uint32_t rgb;
        double alpha;
    };
    void addLine(double x0, double y0, double x1, double y1);
    void addQuad(const Quad& quad);

    std::vector<Quad> quads_;
    DisplayBounds bounds_;
    std::optional<std::pair<std::uint32_t, double>> fill_;  // rgb, alpha
    double lineThickness_ = 0;
    std::uint32_t lineColor_ = 0;
    double lineAlpha_ = 1;
    double penX_ = 0, penY_ = 0;
};
