// FlxG::cameras: the camera list in draw order. FlxG::camera is the first; reset leaves one camera
// that also becomes FlxCamera::defaultCameras.
#pragma once

#include <memory>
#include <vector>

#include "core/FlxBasic.h"
#include "render/RenderTypes.h"

class FlxCamera;

class FlxCameraFrontEnd {
public:
    CameraList list;  // draw order

    // Appends the camera and returns it; defaultDrawTarget adds it to FlxCamera::defaultCameras too.
    // A camera already listed stays where it is.
    std::shared_ptr<FlxCamera> add(std::shared_ptr<FlxCamera> camera, bool defaultDrawTarget = false);
    // Removes it from the list (and the defaults); destroys it unless destroy is false.
    void remove(const std::shared_ptr<FlxCamera>& camera, bool destroy = true);
    // Leaves only `camera`, or a new default camera of the game size; it becomes FlxG::camera and the defaults.
    void reset(std::shared_ptr<FlxCamera> camera = nullptr);

    // Once per update step: follow, shake, flash and fade of every camera.
    void update(double elapsed);
    // Each camera draws its collected quads into its picture, then composites in list order (a lone
    // camera that covers the picture exactly draws straight into it); then the quads given to
    // drawOverCameras, over the whole picture.
    void render(class DrawList& gamePicture);
    // A quad in game-picture px drawn this frame over every camera, whatever cameras are shown
    // (screen transitions).
    void drawOverCameras(const QuadDraw& quad) { overCameras_.push_back(quad); }

private:
    std::vector<QuadDraw> overCameras_;
};
