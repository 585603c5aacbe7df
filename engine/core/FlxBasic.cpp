// FlxBasic: default update/draw do nothing; destroy only marks the object.
#include "core/FlxBasic.h"

#include "render/FlxCamera.h"

namespace {
// Gives engine objects their default life cycle and settles which cameras they draw on. The
// pointer here names the list of the innermost scope that brought one; each DrawCameraScope
// remembers the previous value and puts it back, so scopes must end in reverse order.
const CameraList* drawScopeCameras = nullptr;
}

void FlxBasic::update(double) {}
void FlxBasic::draw() {}

void FlxBasic::destroy() {
    exists = false;
    destroyed_ = true;
}

void FlxBasic::kill() {
    alive = false;
    exists = false;
}

void FlxBasic::revive() {
    alive = true;
    exists = true;
}

const CameraList& FlxBasic::drawCameras() const {
    // A list that is set but empty still counts as its own: nothing is inherited.
    if (cameras_) return *cameras_;
    if (drawScopeCameras) return *drawScopeCameras;
    return FlxCamera::defaultCameras;
}

DrawCameraScope::DrawCameraScope(const std::optional<CameraList>& cameras)
    : previous_(drawScopeCameras), pushed_(cameras.has_value()) {
    // Points into the caller's optional without copying, so that list must outlive the scope.
    if (pushed_) drawScopeCameras = &*cameras;
}

DrawCameraScope::~DrawCameraScope() {
    if (pushed_) drawScopeCameras = previous_;
}

const CameraList* DrawCameraScope::current() { return drawScopeCameras; }
