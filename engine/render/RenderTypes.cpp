// Helpers of the render value types.
#include "render/RenderTypes.h"

#include <algorithm>

// Red sits in bits 16 to 23, so 0xFF8000 gives multipliers 1, about 0.5 and 0; offsets stay 0.
ColorTransform ColorTransform::tint(std::uint32_t rgb, float alpha) {
    ColorTransform c;
    c.redMultiplier = static_cast<float>((rgb >> 16) & 0xFF) / 255.0f;
    c.greenMultiplier = static_cast<float>((rgb >> 8) & 0xFF) / 255.0f;
    c.blueMultiplier = static_cast<float>(rgb & 0xFF) / 255.0f;
    c.alphaMultiplier = std::clamp(alpha, 0.0f, 1.0f);
    return c;
}

void QuadDraw::setRect(float x, float y, float width, float height) {
    corners = {Vec2{x, y}, Vec2{x + width, y}, Vec2{x + width, y + height}, Vec2{x, y + height}};
}

void QuadDraw::setUvPixels(float x, float y, float w, float h, int texW, int texH) {
    // Dividing by a zero size is avoided; the uv keeps its earlier values.
    if (texW <= 0 || texH <= 0) return;
    // x 16 and w 16 in a 64 wide texture give u 0.25 to 0.5.
    const float u0 = x / texW, v0 = y / texH, u1 = (x + w) / texW, v1 = (y + h) / texH;
    uv = {Vec2{u0, v0}, Vec2{u1, v0}, Vec2{u1, v1}, Vec2{u0, v1}};
}
