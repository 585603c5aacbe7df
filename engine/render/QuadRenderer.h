// The one batched quad renderer: every DrawList goes through one vertex stream, with one draw call
// per run of equal texture, shader, blend and filtering. Main thread only; a no-op without a GL context.
#pragma once

#include <cstdint>
#include <memory>

class DrawList;
class Texture;

class QuadRenderer {
public:
    // Renders the list into the texture (a render target or a bitmap's texture), row 0 at the top.
    // clearArgb: when set, the target is first cleared to that colour.
    static void render(const DrawList& list, Texture& target, const std::uint32_t* clearArgb = nullptr);
    // Renders into the window's framebuffer of the given size in pixels (y down).
    static void renderToWindow(const DrawList& list, int width, int height, const std::uint32_t* clearArgb = nullptr);

    // glDrawElements calls since the last reset (tests and the bench read it per frame).
    static int drawCalls();
    static void resetDrawCalls();
    // Frees the GL objects (before the context is destroyed).
    static void shutdown();
};
