// The stage: root of the display list, sized in window pixels, with the frame rate the window
// delivers frames at (the frame-rate cap). Stage listeners get "resize", "fullScreen" and key events.
#pragma once

#include <memory>

#include "flash/Sprite.h"

class Stage : public Sprite {
public:
    // A stage on its own (unit tests, FlxG::stage() before the application exists).
    static std::shared_ptr<Stage> create();

    int stageWidth = 0;   // window px
    int stageHeight = 0;  // window px

    double frameRate() const { return frameRate_; }  // 0 before the window exists
    void setFrameRate(double fps) { frameRate_ = fps; }

    // ms on MonotonicClock that the current frame's elapsed time was measured to (the frame's clock
    // reading; the application sets it before enterFrame).
    double frameTimeMs = 0;

    // Game-picture px per stage px (1 / the game's zoom); the game object sets it.
    double pictureScale = 1;

    // Set while drawing by an object that asks for the picture already shown to stay one more frame
    // (a screen just made draws first in the next frame); the application clears it.
    bool holdPicture = false;

private:
    double frameRate_ = 0;
};
