// The camera list and its reset rule.
#include "render/FlxCameraFrontEnd.h"

#include <algorithm>

#include "core/FlxG.h"
#include "render/DrawList.h"
#include "render/FlxCamera.h"

// Keeps the ordered camera list and turns it into one game picture each frame. Objects fill the
// cameras' own draw lists beforehand; render then has each camera draw and composite in list
// order, so later cameras cover earlier ones. The list, FlxG::camera and FlxCamera::defaultCameras
// are separate state that add, remove and reset change together.
static FlxCameraFrontEnd camerasInstance;
FlxCameraFrontEnd& FlxG::cameras = camerasInstance;

std::shared_ptr<FlxCamera> FlxCameraFrontEnd::add(std::shared_ptr<FlxCamera> camera, bool defaultDrawTarget) {
    if (!camera) return camera;
    auto addOnce = [&](CameraList& cameras) {
        if (std::find(cameras.begin(), cameras.end(), camera) == cameras.end()) cameras.push_back(camera);
    };
    addOnce(list);
    if (defaultDrawTarget) addOnce(FlxCamera::defaultCameras);  // listed twice, objects would draw twice
    // Only a camera that is alone in the list becomes FlxG::camera; adding a second leaves the
    // first in charge.
    if (list.size() == 1) FlxG::camera = camera;
    return camera;
}

void FlxCameraFrontEnd::remove(const std::shared_ptr<FlxCamera>& camera, bool destroy) {
    std::erase(list, camera);
    std::erase(FlxCamera::defaultCameras, camera);
    // The next camera in draw order takes over, or null once the list is empty.
    if (FlxG::camera == camera) FlxG::camera = list.empty() ? nullptr : list.front();
    if (destroy && camera) camera->destroy();
}

// Cameras other than the given one are destroyed before the list is cleared, so passing a camera
// already listed keeps it usable.
void FlxCameraFrontEnd::reset(std::shared_ptr<FlxCamera> camera) {
    for (const auto& old : list)
        if (old != camera) old->destroy();
    list.clear();
    if (!camera) camera = std::make_shared<FlxCamera>(0, 0, FlxG::width, FlxG::height);
    list.push_back(camera);
    FlxG::camera = camera;
    FlxCamera::defaultCameras = {camera};
}

void FlxCameraFrontEnd::update(double elapsed) {
    // The copy also holds a reference to each camera, so one removed by a callback stays alive
    // until the loop ends; one added waits for the next update.
    const CameraList snapshot = list;  // callbacks may change the list
    for (const auto& camera : snapshot)
        if (camera->exists && camera->active) camera->update(elapsed);
}

void FlxCameraFrontEnd::render(DrawList& gamePicture) {
    // A lone camera covering the whole picture would be copied unchanged: skip its own pass.
    if (list.size() == 1 && list.front()->coversGamePictureExactly()) {
        list.front()->drawStraightInto(gamePicture);
    } else {
        for (const auto& camera : list) {
            if (!camera->exists || !camera->visible) {
                // Quads collected for a hidden camera are dropped, otherwise they would pile up
                // and all appear when it is shown again.
                camera->clearDrawList();
                continue;
            }
            camera->renderPicture();
            camera->composite(gamePicture);
        }
    }
    // Added after every camera so that they land on top, then cleared because they last one frame.
    for (const auto& quad : overCameras_) gamePicture.add(quad);
    overCameras_.clear();
}
