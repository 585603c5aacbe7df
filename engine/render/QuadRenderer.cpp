// GL side of the batched renderer: one VAO/VBO stream, a shared quad index buffer, two samplers.
#include "render/QuadRenderer.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <vector>

#include "render/DrawList.h"
#include "render/FlxGraphicsShader.h"
#include "render/RenderDevice.h"
#include "render/Texture.h"

namespace {
// Draws a DrawList into a texture or the window, one draw call per run of quads sharing texture,
// shader, smoothing and blend. Both entry points first make sure the GL objects exist for the
// current context, bind the target, clear it if asked, then upload the whole vertex list and walk
// its runs in order. These objects are shared by every render and belong to one context
// generation; a new generation makes them afresh.
struct GlState {
    unsigned generation = 0;
    unsigned vao = 0, vbo = 0, ebo = 0;
    unsigned samplers[2] = {0, 0};  // nearest, linear
    size_t indexedQuads = 0;
    std::shared_ptr<Texture> white;
};
GlState gl;
int drawCallCount = 0;

// Attributes 0 to 3 match the layout locations of the vertex stage. The pointers are recorded in
// the bound vertex array and refer to the bound array buffer, so both must be bound before this
// call.
void setUpAttributes() {
    const auto stride = static_cast<GLsizei>(sizeof(QuadVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(QuadVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(QuadVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(QuadVertex, mul)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(QuadVertex, off)));
}

bool ensureGl() {
    if (!RenderDevice::active()) return false;
    if (gl.generation == RenderDevice::generation() && gl.vao) return true;
    // Names from an older generation are forgotten without deleting them, since they mean nothing
    // in the new context. This also sets indexedQuads to 0, so the new index buffer gets filled.
    gl = GlState{};
    gl.generation = RenderDevice::generation();
    glGenVertexArrays(1, &gl.vao);
    glBindVertexArray(gl.vao);
    glGenBuffers(1, &gl.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, gl.vbo);
    glGenBuffers(1, &gl.ebo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl.ebo);
    setUpAttributes();
    glGenSamplers(2, gl.samplers);
    for (int i = 0; i < 2; ++i) {
        const GLint filter = i == 0 ? GL_NEAREST : GL_LINEAR;
        glSamplerParameteri(gl.samplers[i], GL_TEXTURE_MIN_FILTER, filter);
        glSamplerParameteri(gl.samplers[i], GL_TEXTURE_MAG_FILTER, filter);
        glSamplerParameteri(gl.samplers[i], GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glSamplerParameteri(gl.samplers[i], GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    // Stands in for the texture of runs that have none, so their vertex colours come out
    // unchanged.
    gl.white = std::make_shared<Texture>(1, 1, std::vector<std::uint8_t>{255, 255, 255, 255});
    return true;
}

// Grows the index buffer by doubling from 1024 quads, so 3000 quads give room for 4096. The
// pattern is the same for any list, which is why it is refilled only on growth. The element buffer
// must already be bound.
void ensureIndices(size_t quads) {
    if (quads <= gl.indexedQuads) return;
    size_t capacity = gl.indexedQuads ? gl.indexedQuads : 1024;
    while (capacity < quads) capacity *= 2;
    std::vector<std::uint32_t> indices;
    indices.reserve(capacity * 6);
    for (std::uint32_t q = 0; q < capacity; ++q) {
        const std::uint32_t b = q * 4;
        // Two triangles share the diagonal from corner 0 to corner 2: quad 1 has vertices 4 to 7
        // and gets indices 4, 5, 6, 4, 6, 7.
        for (std::uint32_t i : {b, b + 1, b + 2, b, b + 2, b + 3}) indices.push_back(i);
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    gl.indexedQuads = capacity;
}

// The factors expect premultiplied source colour, which is why Normal uses GL_ONE for the source.
// Multiply gives s * d + d * (1 - a): white at half alpha is s = 0.5, so 0.5d + 0.5d leaves the
// target as it was. Screen gives s + d * (1 - s), so 0.5 over 0.5 becomes 0.75.
void applyBlend(BlendMode mode) {
    switch (mode) {
        case BlendMode::Normal: glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA); break;
        case BlendMode::Add: glBlendFunc(GL_ONE, GL_ONE); break;
        case BlendMode::Multiply: glBlendFunc(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA); break;
        case BlendMode::Screen: glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_COLOR); break;
    }
}

void clearTo(std::uint32_t argb) {
    // For 0x80FF0000, a is 128 / 255, about 0.5, and red is stored as 1 * a, also about 0.5.
    const float a = ((argb >> 24) & 0xFF) / 255.0f;
    // Targets hold premultiplied colour.
    glClearColor(((argb >> 16) & 0xFF) / 255.0f * a, ((argb >> 8) & 0xFF) / 255.0f * a, (argb & 0xFF) / 255.0f * a, a);
    glClear(GL_COLOR_BUFFER_BIT);
}

unsigned programFor(const std::shared_ptr<FlxGraphicsShader>& shader) {
    if (shader) {
        if (const unsigned p = shader->program()) return p;
    }
    return FlxGraphicsShader::defaultShader()->program();
}

void drawList(const DrawList& list, int width, int height, float flipY) {
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    if (list.empty() || width <= 0 || height <= 0) return;
    glBindVertexArray(gl.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gl.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl.ebo);
    ensureIndices(list.quadCount());
    const auto& vertices = list.vertices();
    // The whole list goes up once; the runs below only pick ranges of it.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(QuadVertex)), vertices.data(),
                 GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    for (const auto& run : list.runs()) {
        Texture& texture = run.texture ? *run.texture : *gl.white;
        const unsigned name = texture.handle();
        if (name == 0) continue;  // empty texture: nothing to draw
        // The fallback swaps the shader object and not just the program, so applyParameters
        // uploads the uniforms of the shader that is really bound.
        const auto& shader = run.shader && run.shader->program() ? run.shader : FlxGraphicsShader::defaultShader();
        const unsigned program = programFor(shader);
        if (program == 0) continue;
        glUseProgram(program);
        glUniform2f(glGetUniformLocation(program, "targetSize"), static_cast<float>(width), static_cast<float>(height));
        glUniform1f(glGetUniformLocation(program, "flipY"), flipY);
        glUniform1i(glGetUniformLocation(program, "bitmap"), 0);
        shader->applyParameters();
        glBindTexture(GL_TEXTURE_2D, name);
        // A bound sampler object overrides the texture's own filter and wrap settings, so one
        // texture can be drawn both smooth and sharp.
        glBindSampler(0, gl.samplers[run.smoothing ? 1 : 0]);
        applyBlend(run.blend);
        // The last argument is a byte offset into the index buffer: a run starting at quad 10
        // begins at 10 * 6 * 4 = 240.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.quadCount * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(run.firstQuad * 6 * sizeof(std::uint32_t)));
        ++drawCallCount;
    }
    // Gives texture unit 0 back to the textures' own sampling settings.
    glBindSampler(0, 0);
}
}  // namespace

void QuadRenderer::render(const DrawList& list, Texture& target, const std::uint32_t* clearArgb) {
    if (!ensureGl()) return;
    const unsigned fbo = target.framebuffer();
    // Framebuffer 0 is the window, so going on here would draw the picture there.
    if (fbo == 0) return;
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, target.width(), target.height());
    // Clearing comes before the list is looked at, so an empty list still leaves a cleared target;
    // null keeps the old contents.
    if (clearArgb) clearTo(*clearArgb);
    drawList(list, target.width(), target.height(), 1.0f);
}

void QuadRenderer::renderToWindow(const DrawList& list, int width, int height, const std::uint32_t* clearArgb) {
    if (!ensureGl()) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    if (clearArgb) clearTo(*clearArgb);
    // The window's origin is at the bottom left, so y is flipped to bring row 0 to the top;
    // textures keep row 0 at v = 0 with 1.0.
    drawList(list, width, height, -1.0f);
}

int QuadRenderer::drawCalls() { return drawCallCount; }
void QuadRenderer::resetDrawCalls() { drawCallCount = 0; }

// GL names are deleted only while their own context is active. The state is reset either way,
// which also releases the white texture and lets a later render build everything again.
void QuadRenderer::shutdown() {
    if (RenderDevice::active() && gl.generation == RenderDevice::generation() && gl.vao) {
        glDeleteBuffers(1, &gl.vbo);
        glDeleteBuffers(1, &gl.ebo);
        glDeleteVertexArrays(1, &gl.vao);
        glDeleteSamplers(2, gl.samplers);
    }
    gl = GlState{};
}
