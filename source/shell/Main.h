// Root game object: child 0 of the display root. Creates the game fitted to the window with the
// caching screen first, starts presence, and owns the frame-rate counter and cap.
#pragma once

#include <memory>

#include "core/FlxState.h"
#include "flash/Sprite.h"

class FlxGame;
class FPS;

class Main : public Sprite {
public:
    Main();

    int gameWidth = 1280;   // game px; replaced by the fitted width
    int gameHeight = 720;   // game px; replaced by the fitted height
    FlxState::Factory initialState;
    double zoom = -1;       // game px to stage px; -1 fits to the stage
    int framerate = 120;    // update and draw rate of the game object
    bool skipSplash = true;
    bool startFullscreen = false;
    std::shared_ptr<FlxGame> game;
    std::shared_ptr<FPS> fpsCounter;

    static bool watermarks;  // whether the engine watermark texts are shown

    // Creates the root game object and adds it to the display root.
    static void main();
    // The display root's child 0 as a Main; throws std::bad_cast when it is anything else.
    static std::shared_ptr<Main> current();

    // Frame-rate cap = the rate at which the window delivers frames (no bounds applied here).
    static void setFPSCap(double cap);
    static double getFPSCap();

    double getFPS() const;  // the counter's current rate
    void changeFPSColor(int rgb);
    void toggleFPS(bool visible);

    // The fit of the 1280×720 game into a stage of the given size: zoom and the game size.
    struct Fit {
        double zoom;
        int gameWidth, gameHeight;
    };
    static Fit fitToStage(int stageWidth, int stageHeight, int gameWidth, int gameHeight);

protected:
    void onAddedToStage() override;

private:
    void setupGame();
    bool setUp_ = false;
};
