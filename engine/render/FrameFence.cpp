// The one frame-end fence, tied to the context it was made in.
#include "render/FrameFence.h"

#include <epoxy/gl.h>

#include <cstdint>

#include "render/RenderDevice.h"

namespace {
GLsync frameEnd = nullptr;
unsigned fenceGeneration = 0;
constexpr std::uint64_t waitSliceNs = 100'000'000;  // re-checked each slice: a lost context stops the wait

// A fence of an older context died with it: forget it without touching GL.
bool fenceLive() { return frameEnd && RenderDevice::active() && fenceGeneration == RenderDevice::generation(); }
}  // namespace

void FrameFence::waitForPrevious() {
    if (!fenceLive()) {
        frameEnd = nullptr;
        return;
    }
    // The first wait flushes, so the fence is sure to reach the driver's queue and signal.
    GLbitfield flags = GL_SYNC_FLUSH_COMMANDS_BIT;
    for (;;) {
        const GLenum status = glClientWaitSync(frameEnd, flags, waitSliceNs);
        if (status != GL_TIMEOUT_EXPIRED) break;  // signalled, or the wait failed: either way go on
        flags = 0;
    }
    glDeleteSync(frameEnd);
    frameEnd = nullptr;
}

void FrameFence::markFrameEnd() {
    if (!RenderDevice::active()) return;
    if (fenceLive()) glDeleteSync(frameEnd);  // a frame drawn twice without a wait keeps one fence
    frameEnd = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    fenceGeneration = RenderDevice::generation();
    glFlush();  // hand the frame to the driver now, not at the next frame's first command
}

bool FrameFence::frameEndMarked() { return fenceLive(); }

int FrameFence::framesInFlight() {
    if (!fenceLive()) return 0;
    GLint status = GL_SIGNALED;
    glGetSynciv(frameEnd, GL_SYNC_STATUS, 1, nullptr, &status);
    return status == GL_SIGNALED ? 0 : 1;
}
