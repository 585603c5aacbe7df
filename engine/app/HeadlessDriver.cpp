// Frame stepping, picture read-back and PNG capture, and the engine-only start-up.
#include "app/HeadlessDriver.h"

#include <cmath>

#include "stb_image_write.h"

#include "app/Application.h"
#include "core/FlxGame.h"
#include "core/MonotonicClock.h"
#include "core/Trace.h"
#include "flash/Lib.h"
#include "flash/Stage.h"
#include "render/FlxCamera.h"
#include "render/Texture.h"
#include "sound/AudioDevice.h"
#include "sys/Thread.h"

// Moves the manual clock, runs single frames and copies what they drew into plain RGBA buffers.
// bootEngineGame opens the window and adds the game; step then fixes the elapsed time of a frame,
// and the read methods or capture pick up its result. The reads end in readTexture and share one
// answer for nothing to read, an empty Picture, which capture tests for and argb turns into 0.
std::uint32_t HeadlessDriver::Picture::argb(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    const size_t i = (static_cast<size_t>(y) * width + x) * 4;
    // The bytes lie in the order R, G, B, A and are packed as 0xAARRGGBB: hex 10 20 30 FF gives
    // 0xFF102030.
    return (static_cast<std::uint32_t>(rgba[i + 3]) << 24) | (static_cast<std::uint32_t>(rgba[i]) << 16) |
           (static_cast<std::uint32_t>(rgba[i + 1]) << 8) | rgba[i + 2];
}

void HeadlessDriver::useManualClock() { MonotonicClock::setManual(true); }

bool HeadlessDriver::step(Application& app, double elapsedS) {
    useManualClock();
    Thread::waitForLoaders();  // what a screen waits for is ready before the next frame, every run
    // The clock has to move before frame(), which measures the time since its previous reading: an
    // elapsedS of 0.02 is 20 ms here and in that frame.
    MonotonicClock::advanceMs(elapsedS * 1000.0);
    // Rendered in ms so fractions of a sample frame carry over between steps.
    if (AudioDevice::isOpen() && AudioDevice::mode() == AudioDevice::Mode::Loopback) AudioDevice::renderLoopbackMs(elapsedS * 1000.0);
    return app.frame();
}

HeadlessDriver::Picture HeadlessDriver::readTexture(Texture& texture) {
    Picture picture;
    texture.readBack();
    picture.width = texture.width();
    picture.height = texture.height();
    picture.rgba = texture.pixels();
    // A buffer that is not exactly four bytes per pixel is dropped whole, so argb and capture can
    // index it by width and height.
    if (picture.rgba.size() != static_cast<size_t>(picture.width) * picture.height * 4) picture = Picture{};
    return picture;
}

HeadlessDriver::Picture HeadlessDriver::readPicture(Application& app) {
    const auto texture = app.gamePicture();
    return texture ? readTexture(*texture) : Picture{};
}

HeadlessDriver::Picture HeadlessDriver::readCamera(const FlxCamera& camera) {
    // A camera that drew straight into the game picture covers all of it.
    if (camera.drewStraight() && Application::current()) return readPicture(*Application::current());
    const auto texture = camera.picture();
    return texture ? readTexture(*texture) : Picture{};
}

bool HeadlessDriver::capture(Application& app, const std::string& path) {
    Picture picture = readPicture(app);
    if (picture.rgba.empty()) {
        trace("capture: no game picture to write to " + path);
        return false;
    }
    // The picture is opaque over the window background; written opaque like the screen shows it.
    for (size_t i = 3; i < picture.rgba.size(); i += 4) picture.rgba[i] = 255;
    if (!stbi_write_png(path.c_str(), picture.width, picture.height, 4, picture.rgba.data(), picture.width * 4)) {
        trace("capture: could not write " + path);
        return false;
    }
    return true;
}

void HeadlessDriver::bootEngineGame(Application& app, const std::vector<std::string>& args,
                                    FlxState::Factory initialState, int updateFramerate) {
    useManualClock();
    WindowAttributes attributes;
    attributes.width = 1280;
    attributes.height = 720;
    attributes.resizable = true;
    attributes.title = "engine";
    attributes.context.vsync = false;
    attributes.applyCommandLine(args);
    app.createWindow(attributes);
    const auto stage = Lib::current()->stage();
    const double w = stage->stageWidth, h = stage->stageHeight;
    // The smaller ratio keeps at least 1280×720 game pixels in view: a 640×480 window gives
    // min(0.5, 0.667) = 0.5 and a game of 1280×960. Rounding the size up avoids an uncovered strip
    // at the right or bottom edge.
    const double zoom = std::min(w / 1280.0, h / 720.0);
    const int gameWidth = static_cast<int>(std::ceil(w / zoom)), gameHeight = static_cast<int>(std::ceil(h / zoom));
    Lib::current()->addChild(std::make_shared<FlxGame>(gameWidth, gameHeight, std::move(initialState), zoom,
                                                       updateFramerate, updateFramerate, true, false));
}
