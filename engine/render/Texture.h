// A GPU texture made lazily on the main thread from RGBA8 pixels, or a GPU-only render target.
// Safe to construct without a GL context: nothing is uploaded then, and drawing it is a no-op.
// The GPU form of the pixels (premultiplied) can be made ahead on another thread (prepareUpload).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/LiveCount.h"

class Texture {
public:
    Texture() = default;  // 0×0: draws nothing
    // Pixels: RGBA8 with straight alpha, rows top to bottom (width·height·4 bytes).
    Texture(int width, int height, std::vector<std::uint8_t> rgba);
    // A GPU-only texture that can be rendered into (camera pictures, the game picture), contents
    // undefined until drawn. One let go is kept for the next of its size (a few at most): making its
    // storage is a clear of the whole picture on a software renderer, and every switch makes new cameras.
    static std::shared_ptr<Texture> renderTarget(int width, int height);
    // Frees the kept render targets; called before the context goes.
    static void dropKeptRenderTargets();
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ <= 0 || height_ <= 0; }
    bool isRenderTarget() const { return renderTarget_; }

    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    // Replaces the pixels (same layout); the GPU copy is refreshed before the next draw.
    void setPixels(int width, int height, std::vector<std::uint8_t> rgba);
    void markDirty();
    // Render targets only: new size, contents undefined until drawn.
    void resize(int width, int height);

    // GL texture name, uploading first if stale (the rest of a banded upload too); 0 without a
    // context or when empty.
    unsigned handle();
    // Uploads the next band of rows, about budgetBytes (at least one row), on a texture allocated
    // by the first band: a large picture goes up over several frames. Returns the bytes uploaded.
    std::size_t uploadSome(std::size_t budgetBytes);
    // True while a context is active and the GPU copy is not complete yet.
    bool uploadPending() const;
    // GL framebuffer drawing into this texture (created on demand); 0 without a context.
    unsigned framebuffer();
    // Reads the GPU contents back into pixels() (straight alpha, top row first).
    void readBack();
    // The pixels leave the CPU once uploaded; an upload that needs them again (a new GL context)
    // gets them from reload (an image file decoded again).
    void keepOnGpuOnly(std::function<std::vector<std::uint8_t>()> reload);
    // As above, from a source that gives rows [firstRow, endRow) alone (straight RGBA), so that a
    // change to a few rows (markRowsDirty) sends only those.
    using RowSource = std::function<std::vector<std::uint8_t>(int firstRow, int endRow)>;
    void keepOnGpuOnlyFromRows(RowSource rows);
    // Only rows [firstRow, endRow) changed, in pixels() or the source: once the texture is on the GPU,
    // just they go up before the next draw (a glyph page gaining a few glyphs, not its 4 MiB again).
    void markRowsDirty(int firstRow, int endRow);
    // Any thread, while no other thread uses the texture: makes the premultiplied pixels the next
    // upload copies as they are (a loader does the arithmetic, not the main thread). The straight
    // pixels of an image that can be reloaded are let go meanwhile.
    void prepareUpload();
    // A loader, before anyone else uses the texture: uploads it whole on the sharing context
    // (RenderDevice::onUploadContext), so the main thread makes neither its pixels nor its storage.
    // False when there is no such context; it then goes up on the main thread as before.
    bool uploadOffMainThread();
    // Moves pixels() out (empty when they are only on the GPU).
    std::vector<std::uint8_t> takePixels() { return std::move(pixels_); }
    // Frees the GPU objects; the CPU pixels stay.
    void release();

    // Instances now in memory (leak checks).
    static long liveInstances() { return LiveCount<Texture>::live(); }

private:
    bool ensureObject();  // false without a context or when empty
    void upload();
    void uploadBand(int rows);
    void finishUpload();
    void uploadChangedRows();
    std::vector<std::uint8_t> takeGpuPixels();  // the premultiplied pixels, made now if not prepared
    bool stale() const;

    int width_ = 0;
    int height_ = 0;
    bool renderTarget_ = false;
    std::vector<std::uint8_t> pixels_;
    std::vector<std::uint8_t> prepared_;  // premultiplied pixels_ for the next upload; empty when not made
    RowSource reload_;  // set: the CPU copy is dropped after upload
    bool dirty_ = true;                     // the whole texture is due
    int changedFirst_ = 0, changedEnd_ = 0;  // rows due on an uploaded texture; none when equal
    int rowsUploaded_ = 0;  // of a banded upload under way (prepared_ holds its pixels); 0: none begun
    unsigned texture_ = 0;
    unsigned framebuffer_ = 0;
    unsigned generation_ = 0;  // RenderDevice generation of texture_/framebuffer_
    LiveCount<Texture> liveCount_;
};
