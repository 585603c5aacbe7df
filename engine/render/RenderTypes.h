// Plain value types shared by the quad renderer, cameras and everything that submits quads.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

class Texture;
class FlxGraphicsShader;

struct Vec2 {
    float x = 0, y = 0;
};

// Per-quad colour transform: out = clamp(texel·multiplier + offset); offsets in 0..1 units (not 0..255).
struct ColorTransform {
    float redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1, alphaMultiplier = 1;
    float redOffset = 0, greenOffset = 0, blueOffset = 0, alphaOffset = 0;

    // Tint from an RGB colour (alpha byte ignored) and an opacity in 0..1 (clamped).
    static ColorTransform tint(std::uint32_t rgb, float alpha = 1);
};

enum class BlendMode { Normal, Add, Multiply, Screen };

// One textured quad. Corners in order top-left, top-right, bottom-right, bottom-left of the frame;
// uv in 0..1 with v = 0 at the image's top row, in the same corner order (so rotated atlas regions
// and flips are expressed by permuting uv). A null texture draws a solid quad in the tint colour.
struct QuadDraw {
    std::shared_ptr<Texture> texture;
    std::array<Vec2, 4> corners{};
    std::array<Vec2, 4> uv{Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}};
    ColorTransform color;
    std::array<float, 4> cornerAlpha{1, 1, 1, 1};  // extra per-corner opacity (gradients)
    BlendMode blend = BlendMode::Normal;
    bool smoothing = false;  // false: nearest filtering
    std::shared_ptr<FlxGraphicsShader> shader;  // null: the default shader

    // Axis-aligned rectangle corners (x, y, width, height).
    void setRect(float x, float y, float width, float height);
    // uv of the pixel rectangle (x, y, w, h) inside a texture of texW×texH.
    void setUvPixels(float x, float y, float w, float h, int texW, int texH);
};
