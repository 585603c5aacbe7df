// Texture upload (premultiplied on the GPU, straight on the CPU), render targets and read-back.
#include "render/Texture.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <utility>

#include "render/RenderDevice.h"

namespace {
// Clear and opaque pixels (most of an atlas or a glyph page) skip the arithmetic.
std::vector<std::uint8_t> premultiplied(const std::vector<std::uint8_t>& rgba) {
    std::vector<std::uint8_t> out(rgba.size());  // zeros: a clear pixel is done
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        const unsigned a = rgba[i + 3];
        if (a == 0) continue;
        if (a == 255) {
            std::memcpy(&out[i], &rgba[i], 4);
            continue;
        }
        // Adding 127 rounds to the nearest value: 200 at alpha 128 is (25600 + 127) / 255 = 100.
        for (int c = 0; c < 3; ++c) out[i + c] = static_cast<std::uint8_t>((rgba[i + c] * a + 127) / 255);
        out[i + 3] = static_cast<std::uint8_t>(a);
    }
    return out;
}

// Inverse of premultiplied(), in place, but not exact: 100 at alpha 128 comes back as (25500 + 64)
// / 128 = 199, not 200. Alpha 0 is skipped because it would divide by zero, and 255 because
// nothing changes.
void unpremultiply(std::vector<std::uint8_t>& rgba) {
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        const unsigned a = rgba[i + 3];
        if (a == 0 || a == 255) continue;
        for (int c = 0; c < 3; ++c) {
            const unsigned v = (rgba[i + c] * 255 + a / 2) / a;
            // A channel drawn brighter than its alpha would pass 255 (130 at alpha 128 gives 259)
            // and wrap in the byte, so it is capped.
            rgba[i + c] = static_cast<std::uint8_t>(v > 255 ? 255 : v);
        }
    }
}
}  // namespace

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba) { setPixels(width, height, std::move(rgba)); }

namespace {
// Render targets let go, made under the current context (they are dropped with it).
constexpr std::size_t keptRenderTargetsMax = 4;
std::mutex keptRenderTargetsLock;
std::vector<std::unique_ptr<Texture>> keptRenderTargets;

// Takes a kept target of exactly this size out of the list, so no two callers share one; null when
// none fits. It comes back with its GL objects and its old picture.
std::unique_ptr<Texture> keptRenderTarget(int width, int height) {
    const std::lock_guard lock(keptRenderTargetsLock);
    const auto kept = std::find_if(keptRenderTargets.begin(), keptRenderTargets.end(), [&](const auto& target) {
        return target->width() == width && target->height() == height;
    });
    if (kept == keptRenderTargets.end()) return nullptr;
    auto target = std::move(*kept);
    keptRenderTargets.erase(kept);
    return target;
}

// Deleter of the pointers renderTarget() hands out. The target joins the list while a context is
// active and there is room, otherwise it is destroyed on return. As owned is declared before the
// lock, that destruction runs after the mutex is free.
void keepRenderTarget(Texture* target) {
    std::unique_ptr<Texture> owned(target);
    const std::lock_guard lock(keptRenderTargetsLock);
    if (RenderDevice::active() && keptRenderTargets.size() < keptRenderTargetsMax)
        keptRenderTargets.push_back(std::move(owned));
}
}  // namespace

std::shared_ptr<Texture> Texture::renderTarget(int width, int height) {
    std::unique_ptr<Texture> texture = keptRenderTarget(width, height);
    if (!texture) {
        // Only the size is recorded here; the GL storage is made by the first handle() or
        // framebuffer() call.
        texture = std::make_unique<Texture>();
        texture->renderTarget_ = true;
        texture->width_ = width;
        texture->height_ = height;
    }
    return std::shared_ptr<Texture>(texture.release(), keepRenderTarget);
}

void Texture::dropKeptRenderTargets() {
    // Declared before the lock so that it is destroyed after it: the textures are deleted with the
    // mutex already released.
    std::vector<std::unique_ptr<Texture>> dropped;
    const std::lock_guard lock(keptRenderTargetsLock);
    dropped.swap(keptRenderTargets);
}

Texture::~Texture() { release(); }

void Texture::setPixels(int width, int height, std::vector<std::uint8_t> rgba) {
    // The byte count must match exactly, so 2×2 needs 16 bytes. On a mismatch the texture becomes
    // 0×0 and empty, which handle() answers with 0.
    const bool sizeOk = width > 0 && height > 0 && rgba.size() == static_cast<size_t>(width) * height * 4;
    width_ = sizeOk ? width : 0;
    height_ = sizeOk ? height : 0;
    pixels_ = sizeOk ? std::move(rgba) : std::vector<std::uint8_t>{};
    markDirty();
}

void Texture::markDirty() {
    dirty_ = true;
    changedFirst_ = changedEnd_ = 0;
    rowsUploaded_ = 0;                      // a band under way came from the old pixels
    std::vector<std::uint8_t>().swap(prepared_);  // made from pixels that changed
}

// Merges the rows into one span from the lowest to the highest: rows 10 to 12 and then 40 to 44
// leave 10 to 44 due, including the unchanged rows between. Out-of-range rows are clamped to the
// picture, and a reversed range becomes empty.
void Texture::markRowsDirty(int firstRow, int endRow) {
    firstRow = std::clamp(firstRow, 0, height_);
    endRow = std::clamp(endRow, firstRow, height_);
    if (dirty_ || firstRow == endRow) return;  // the whole goes up anyway, or nothing changed
    if (changedFirst_ == changedEnd_) {
        changedFirst_ = firstRow;
        changedEnd_ = endRow;
    } else {
        changedFirst_ = std::min(changedFirst_, firstRow);
        changedEnd_ = std::max(changedEnd_, endRow);
    }
}

void Texture::prepareUpload() {
    const size_t bytes = static_cast<size_t>(width_) * height_ * 4;
    // Nothing to do for a render target or when already prepared. Pixels of the wrong length, such
    // as those already let go, are left for takeGpuPixels() to reload.
    if (renderTarget_ || !prepared_.empty() || pixels_.size() != bytes) return;
    prepared_ = premultiplied(pixels_);
    if (reload_) std::vector<std::uint8_t>().swap(pixels_);  // as after an upload: the file has them
}

void Texture::resize(int width, int height) {
    if (!renderTarget_ || (width == width_ && height == height_)) return;
    width_ = width;
    height_ = height;
    // The next handle() sends this through upload(), which gives the same texture name new
    // storage, so a framebuffer attached to it remains usable.
    dirty_ = true;
}

// Names from an older generation count as no texture, since the same number may name something
// else in the new context.
bool Texture::stale() const { return texture_ == 0 || generation_ != RenderDevice::generation(); }

bool Texture::ensureObject() {
    if (!RenderDevice::active() || empty()) return false;
    if (stale()) {
        // The old names are forgotten without deleting them: they belonged to a context that is
        // gone. A new name has no storage yet, so the whole texture is due and any banded upload
        // starts over.
        texture_ = 0;
        framebuffer_ = 0;
        generation_ = RenderDevice::generation();
        glGenTextures(1, &texture_);
        dirty_ = true;
        rowsUploaded_ = 0;
    }
    return true;
}

unsigned Texture::handle() {
    if (!ensureObject()) return 0;
    // A texture must be complete to be drawn, so a banded upload is finished here in one go,
    // whatever its size.
    if (dirty_ && rowsUploaded_ > 0) uploadBand(height_ - rowsUploaded_);  // drawn: the rest now
    else if (dirty_) upload();
    else if (changedEnd_ > changedFirst_) uploadChangedRows();
    return texture_;
}

bool Texture::uploadPending() const {
    return RenderDevice::active() && !empty() && (stale() || dirty_ || changedEnd_ > changedFirst_);
}

std::size_t Texture::uploadSome(std::size_t budgetBytes) {
    if (!ensureObject()) return 0;
    const std::size_t rowBytes = static_cast<std::size_t>(width_) * 4;
    // With the whole already up, only changed rows can be due. They go together regardless of the
    // budget, and 0 means nothing was due.
    if (!dirty_) {
        const std::size_t changedBytes = (changedEnd_ - changedFirst_) * rowBytes;
        if (changedBytes > 0) uploadChangedRows();
        return changedBytes;
    }
    const std::size_t wholeBytes = rowBytes * height_;
    // A banded upload already begun stays banded even when the budget would now cover the whole,
    // since its storage exists and some rows are in it.
    if (renderTarget_ || (rowsUploaded_ == 0 && budgetBytes >= wholeBytes)) {
        upload();  // fits: one call, as when drawn
        return renderTarget_ ? 0 : wholeBytes;
    }
    const int left = height_ - rowsUploaded_;
    // At width 1024 a row is 4096 bytes, so a budget of 1 MiB gives 256 rows. The lower bound of 1
    // keeps the upload advancing on a tiny budget, and the upper bound stops it at the last row.
    const int rows = static_cast<int>(std::clamp<std::size_t>(budgetBytes / rowBytes, 1, left));
    uploadBand(rows);
    return rows * rowBytes;
}

namespace {
void bindForUpload(unsigned texture) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Rows are tightly packed in the vectors, without padding between them.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
}
}  // namespace

std::vector<std::uint8_t> Texture::takeGpuPixels() {
    // Prepared pixels are used up by one upload; the member is left empty so that later changes
    // are not hidden by an old copy.
    std::vector<std::uint8_t> gpu = std::move(prepared_);
    prepared_ = {};
    if (!gpu.empty()) return gpu;
    if (pixels_.empty() && reload_) pixels_ = reload_(0, height_);
    // GL reads width·height·4 bytes from the pointer, so a failed or short reload is replaced by
    // clear pixels of the full size.
    if (pixels_.size() != static_cast<size_t>(width_) * height_ * 4) pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
    return premultiplied(pixels_);
}

void Texture::upload() {
    bindForUpload(texture_);
    if (renderTarget_) {
        // Storage only: a render target's contents come from drawing into it.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    } else {
        const std::vector<std::uint8_t> gpu = takeGpuPixels();
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, gpu.data());
    }
    finishUpload();
}

// The first band allocates the storage and keeps the GPU pixels in prepared_ until the last one.
void Texture::uploadBand(int rows) {
    bindForUpload(texture_);
    if (rowsUploaded_ == 0) {
        // Takes the prepared pixels or makes them, then stores them back, because later bands read
        // from the same buffer.
        prepared_ = takeGpuPixels();
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    }
    const std::size_t rowBytes = static_cast<std::size_t>(width_) * 4;
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, rowsUploaded_, width_, rows, GL_RGBA, GL_UNSIGNED_BYTE,
                    prepared_.data() + rowsUploaded_ * rowBytes);
    // Row count and next start are the same number: after 256 rows the next band begins at row
    // 256. Only the band reaching the full height clears the dirty state.
    rowsUploaded_ += rows;
    if (rowsUploaded_ < height_) return;
    std::vector<std::uint8_t>().swap(prepared_);
    finishUpload();
}

bool Texture::uploadOffMainThread() {
    // Requires a stale texture, so a name already in use under this context is never overwritten
    // and lost.
    if (renderTarget_ || empty() || !RenderDevice::active() || !stale()) return false;
    return RenderDevice::onUploadContext([this] {
        // Set before the upload so that the main thread finds the texture current and does not
        // create it again in ensureObject().
        generation_ = RenderDevice::generation();
        glGenTextures(1, &texture_);
        framebuffer_ = 0;  // framebuffers are not shared: the main thread makes its own
        upload();
        glBindTexture(GL_TEXTURE_2D, 0);  // nothing of it stays bound to this context
    });
}

void Texture::finishUpload() {
    if (!renderTarget_ && reload_) std::vector<std::uint8_t>().swap(pixels_);  // the GPU holds them now
    rowsUploaded_ = 0;
    dirty_ = false;
    changedFirst_ = changedEnd_ = 0;
}

void Texture::uploadChangedRows() {
    const std::size_t rowBytes = static_cast<std::size_t>(width_) * 4;
    // The span is cleared as it is read, so the same rows are not sent twice.
    const int first = std::exchange(changedFirst_, 0), end = std::exchange(changedEnd_, 0);
    std::vector<std::uint8_t> rows;  // the source holds the change; pixels() may be an older read-back
    if (reload_) rows = reload_(first, end);
    else if (!pixels_.empty()) rows.assign(pixels_.begin() + first * rowBytes, pixels_.begin() + end * rowBytes);
    rows.resize((end - first) * rowBytes);  // a source that failed gives clear rows
    bindForUpload(texture_);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, width_, end - first, GL_RGBA, GL_UNSIGNED_BYTE,
                    premultiplied(rows).data());
}

void Texture::keepOnGpuOnly(std::function<std::vector<std::uint8_t>()> reload) {
    if (!reload) return keepOnGpuOnlyFromRows(nullptr);
    // Adapts a whole-image source to a row source by cutting out the asked rows. The width is
    // captured now, so the texture must already have its final size. Too few bytes give an empty
    // result, which the callers turn into clear rows.
    keepOnGpuOnlyFromRows([reload = std::move(reload), width = width_](int firstRow, int endRow) {
        std::vector<std::uint8_t> all = reload();
        const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
        if (all.size() < endRow * rowBytes) return std::vector<std::uint8_t>{};
        // When all rows are wanted, the vector is returned without a second copy.
        if (firstRow == 0 && all.size() == endRow * rowBytes) return all;
        return std::vector<std::uint8_t>(all.begin() + firstRow * rowBytes, all.begin() + endRow * rowBytes);
    });
}

// Dropping the CPU pixels depends on this source being set; a null one makes later uploads keep
// them.
void Texture::keepOnGpuOnlyFromRows(RowSource rows) { reload_ = std::move(rows); }

unsigned Texture::framebuffer() {
    // Called first because it may replace the texture and zero framebuffer_ under a new context,
    // which decides whether one is made below.
    const unsigned tex = handle();
    if (tex == 0) return 0;
    if (framebuffer_ == 0) {
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
    }
    return framebuffer_;
}

void Texture::readBack() {
    const unsigned fbo = framebuffer();
    if (fbo == 0) return;
    std::vector<std::uint8_t> out(static_cast<size_t>(width_) * height_ * 4);
    // framebuffer() binds only when it creates, so an existing one has to be bound here.
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Pictures are drawn with row 0 at the GL origin, so read-back rows are already top first.
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    unpremultiply(out);
    // The texture is not marked dirty: the GPU already holds this picture.
    pixels_ = std::move(out);
}

void Texture::release() {
    // Names are deleted only in the generation that made them; in a newer context the same numbers
    // could belong to other objects.
    if (RenderDevice::active() && generation_ == RenderDevice::generation()) {
        if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
        if (texture_) glDeleteTextures(1, &texture_);
    }
    framebuffer_ = 0;
    texture_ = 0;
    // Makes the next handle() create and fill a new texture from the pixels or the reload source.
    dirty_ = true;
}
