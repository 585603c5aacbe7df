// GL context presence and generation counter.
#include "render/RenderDevice.h"

namespace {
bool contextActive = false;
unsigned contextGeneration = 0;
}  // namespace

bool RenderDevice::active() { return contextActive; }
unsigned RenderDevice::generation() { return contextGeneration; }

void RenderDevice::contextCreated() {
    ++contextGeneration;
    contextActive = true;
}

void RenderDevice::contextDestroyed() { contextActive = false; }
