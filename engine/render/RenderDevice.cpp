// GL context presence and generation counter, and the loaders' sharing context.
#include "render/RenderDevice.h"

#include <epoxy/gl.h>

#include <mutex>
#include <utility>

namespace {
bool contextActive = false;
unsigned contextGeneration = 0;
std::mutex uploadLock;  // one thread at a time on the sharing context; held while it changes
std::optional<RenderDevice::UploadContext> uploadContext;
}  // namespace

bool RenderDevice::active() { return contextActive; }
unsigned RenderDevice::generation() { return contextGeneration; }

void RenderDevice::contextCreated() {
    ++contextGeneration;
    contextActive = true;
}

void RenderDevice::contextDestroyed() { contextActive = false; }

void RenderDevice::setUploadContext(std::optional<UploadContext> context) {
    const std::lock_guard lock(uploadLock);
    uploadContext = std::move(context);
}

bool RenderDevice::onUploadContext(const std::function<void()>& upload) {
    const std::lock_guard lock(uploadLock);
    if (!uploadContext || !uploadContext->bind()) return false;
    upload();
    glFinish();  // done before another context uses what it made
    uploadContext->release();
    return true;
}
