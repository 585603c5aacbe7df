// An RGBA8 picture with the few anti-aliased shapes that placeholder art needs, and PNG encoding.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace assetgen {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    static Rgba parse(const std::string& text);  // "#RRGGBB" or "#RRGGBBAA"; throws on anything else
    Rgba scaled(double factor) const;            // brighter (>1) or darker (<1), alpha kept
};

struct Box {  // pixel rectangle, picture space
    double x = 0, y = 0, w = 0, h = 0;
};

class PixelCanvas {
public:
    PixelCanvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }

    // Drawing is limited to the clip rectangle (whole picture by default).
    void setClip(int x, int y, int w, int h);
    void resetClip() { setClip(0, 0, width_, height_); }

    void fillRect(const Box& box, Rgba color);
    void fillRoundRect(const Box& box, double radius, Rgba color);
    void fillEllipse(const Box& box, Rgba color);
    void fillPolygon(const std::vector<std::pair<double, double>>& points, Rgba color);
    void strokeRect(const Box& box, double thickness, Rgba color);
    // Blends color at (x, y) with coverage 0..1 (source-over).
    void blend(int x, int y, Rgba color, double coverage);

    std::vector<uint8_t> encodePng() const;

private:
    template <typename Coverage>
    void fillShape(const Box& bounds, Rgba color, Coverage coverage);

    int width_, height_;
    int clipX0_ = 0, clipY0_ = 0, clipX1_ = 0, clipY1_ = 0;
    std::vector<uint8_t> pixels_;
};

}  // namespace assetgen
