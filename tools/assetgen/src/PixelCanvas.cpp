// Shapes are filled per pixel from a signed distance (half a pixel of soft edge), which keeps edges clean.
#include "PixelCanvas.h"

#include "stb_image_write.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace assetgen {

namespace {

// Draws antialiased shapes into an RGBA buffer and encodes it as PNG. Each fill method supplies
// bounds and a coverage function to fillShape, which visits the pixels and passes each one to
// blend. blend is where the clip is enforced and colours are mixed, so the clip set beforehand
// limits every shape. The clip does not affect encodePng, which writes the whole buffer.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

double edgeCoverage(double signedDistance) { return std::clamp(0.5 - signedDistance, 0.0, 1.0); }

}  // namespace

Rgba Rgba::parse(const std::string& text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') throw std::runtime_error("bad colour \"" + text + "\"");
    uint8_t channels[4] = {0, 0, 0, 255};
    // Takes two digits per step after the '#'. "#ff8000" gives 255, 128, 0 and keeps the preset
    // alpha of 255; nine characters set the alpha too.
    for (size_t i = 0; i + 1 < text.size(); i += 2) {
        const int high = hexDigit(text[i + 1]), low = hexDigit(text[i + 2]);
        if (high < 0 || low < 0) throw std::runtime_error("bad colour \"" + text + "\"");
        channels[i / 2] = static_cast<uint8_t>(high * 16 + low);
    }
    return {channels[0], channels[1], channels[2], channels[3]};
}

Rgba Rgba::scaled(double factor) const {
    // Clamped before the cast, since a value such as 200 * 1.5 = 300 does not fit in a byte. Alpha
    // is left as it is.
    auto channel = [factor](uint8_t v) { return static_cast<uint8_t>(std::clamp(v * factor, 0.0, 255.0)); };
    return {channel(r), channel(g), channel(b), a};
}

// Sides below 1 become 1, and the zeroed pixels are fully transparent. pixels_ is sized from
// width_ and height_, so both must be declared before it in the class.
PixelCanvas::PixelCanvas(int width, int height)
    : width_(std::max(width, 1)), height_(std::max(height, 1)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0) {
    resetClip();
}

// The right and bottom edges are exclusive. The ends are clamped separately, so x -5 with width 20
// covers 0 to 15.
void PixelCanvas::setClip(int x, int y, int w, int h) {
    clipX0_ = std::clamp(x, 0, width_);
    clipY0_ = std::clamp(y, 0, height_);
    clipX1_ = std::clamp(x + w, 0, width_);
    clipY1_ = std::clamp(y + h, 0, height_);
}

void PixelCanvas::blend(int x, int y, Rgba color, double coverage) {
    // The clip lies within the canvas, so this test also keeps the index below inside the buffer.
    if (x < clipX0_ || y < clipY0_ || x >= clipX1_ || y >= clipY1_ || coverage <= 0) return;
    const double srcA = color.a / 255.0 * std::min(coverage, 1.0);
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
    const double dstA = pixels_[i + 3] / 255.0;
    const double outA = srcA + dstA * (1 - srcA);
    // Both source and target are transparent here, and the division below would be by zero.
    if (outA <= 0) return;
    const uint8_t src[3] = {color.r, color.g, color.b};
    // Source-over with colours not premultiplied by alpha. White at half coverage over opaque
    // black gives 128; on an empty pixel it stays 255 and only the alpha becomes 128.
    for (int c = 0; c < 3; ++c)
        pixels_[i + c] = static_cast<uint8_t>(std::lround((src[c] * srcA + pixels_[i + c] * dstA * (1 - srcA)) / outA));
    pixels_[i + 3] = static_cast<uint8_t>(std::lround(outA * 255));
}

template <typename Coverage>
void PixelCanvas::fillShape(const Box& bounds, Rgba color, Coverage coverage) {
    // One extra pixel on each side leaves room for the soft edge. Limiting the range to the clip
    // also saves visiting pixels that blend would drop.
    const int x0 = std::max(clipX0_, static_cast<int>(std::floor(bounds.x)) - 1);
    const int y0 = std::max(clipY0_, static_cast<int>(std::floor(bounds.y)) - 1);
    const int x1 = std::min(clipX1_, static_cast<int>(std::ceil(bounds.x + bounds.w)) + 1);
    const int y1 = std::min(clipY1_, static_cast<int>(std::ceil(bounds.y + bounds.h)) + 1);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) blend(x, y, color, coverage(x + 0.5, y + 0.5));
}

void PixelCanvas::fillRect(const Box& box, Rgba color) { fillRoundRect(box, 0, color); }

void PixelCanvas::fillRoundRect(const Box& box, double radius, Rgba color) {
    // At half the shorter side the ends are already round, so a larger radius changes nothing: a
    // square becomes a circle.
    const double r = std::clamp(radius, 0.0, std::min(box.w, box.h) / 2);
    const double cx = box.x + box.w / 2, cy = box.y + box.h / 2, hx = box.w / 2 - r, hy = box.h / 2 - r;
    fillShape(box, color, [=](double px, double py) {
        // Distance to an inner box shrunk by r, less r. For a sharp 20 by 10 box, a point 2 to the
        // right of the edge at mid height has qx 2 and qy -5, giving 2; the centre gives -5.
        const double qx = std::abs(px - cx) - hx, qy = std::abs(py - cy) - hy;
        const double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
        return edgeCoverage(outside + std::min(std::max(qx, qy), 0.0) - r);
    });
}

void PixelCanvas::fillEllipse(const Box& box, Rgba color) {
    const double cx = box.x + box.w / 2, cy = box.y + box.h / 2, rx = box.w / 2, ry = box.h / 2;
    if (rx <= 0 || ry <= 0) return;
    fillShape(box, color, [=](double px, double py) {
        const double nx = (px - cx) / rx, ny = (py - cy) / ry;
        // Exact for a circle and approximate otherwise. With radii 20 and 10, one pixel beyond the
        // long end counts as 0.5, so the edge is softer there.
        return edgeCoverage((std::sqrt(nx * nx + ny * ny) - 1) * std::min(rx, ry));
    });
}

void PixelCanvas::fillPolygon(const std::vector<std::pair<double, double>>& points, Rgba color) {
    if (points.size() < 3) return;
    Box bounds{points[0].first, points[0].second, 0, 0};
    double maxX = bounds.x, maxY = bounds.y;
    for (const auto& [x, y] : points) {
        bounds.x = std::min(bounds.x, x), bounds.y = std::min(bounds.y, y);
        maxX = std::max(maxX, x), maxY = std::max(maxY, y);
    }
    bounds.w = maxX - bounds.x, bounds.h = maxY - bounds.y;
    fillShape(bounds, color, [&](double px, double py) {
        bool inside = false;
        double nearest = 1e9;
        // j trails i and starts at the last point, which closes the outline.
        for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const auto [xi, yi] = points[i];
            const auto [xj, yj] = points[j];
            // Even-odd rule: each edge crossed to the right of the point flips inside. The first
            // test is true only when yi and yj differ, so the division is never by zero.
            if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) inside = !inside;
            const double ex = xj - xi, ey = yj - yi, len2 = ex * ex + ey * ey;
            // The nearest point on the edge, held between its ends. Two equal points in a row have
            // length 0 and are treated as a single point.
            const double t = len2 > 0 ? std::clamp(((px - xi) * ex + (py - yi) * ey) / len2, 0.0, 1.0) : 0.0;
            nearest = std::min(nearest, std::hypot(px - (xi + t * ex), py - (yi + t * ey)));
        }
        return edgeCoverage(inside ? -nearest : nearest);
    });
}

// The border lies inside the box. The side bars leave out the corners, which a translucent colour
// would otherwise paint twice.
void PixelCanvas::strokeRect(const Box& box, double thickness, Rgba color) {
    fillRect({box.x, box.y, box.w, thickness}, color);
    fillRect({box.x, box.y + box.h - thickness, box.w, thickness}, color);
    fillRect({box.x, box.y + thickness, thickness, box.h - 2 * thickness}, color);
    fillRect({box.x + box.w - thickness, box.y + thickness, thickness, box.h - 2 * thickness}, color);
}

std::vector<uint8_t> PixelCanvas::encodePng() const {
    std::vector<uint8_t> png;
    // The encoder hands its output to this callback, which gets the vector through the context
    // pointer because a C function pointer cannot carry captures.
    auto append = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<uint8_t>*>(context);
        out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
    };
    if (!stbi_write_png_to_func(append, &png, width_, height_, 4, pixels_.data(), width_ * 4))
        throw std::runtime_error("PNG encoding failed");
    return png;
}

}  // namespace assetgen
