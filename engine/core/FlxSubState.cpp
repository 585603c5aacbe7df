// Overlay close request and background fill.
#include "core/FlxSubState.h"

#include "render/FlxCamera.h"

void FlxSubState::close() {
    // Does nothing once the parent is gone or shows another overlay, so a late close cannot shut
    // its successor.
    if (const auto parent = parent_.lock(); parent && parent->subState().get() == this) parent->closeSubState();
}

void FlxSubState::draw() {
    if (((static_cast<unsigned>(bgColor) >> 24) & 0xFF) != 0) {
        for (const auto& camera : drawCameras()) camera->fill(bgColor);
    }
    FlxState::draw();
}
