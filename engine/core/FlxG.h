// Global access to the running game: size, timing, the current state and every front end.
// Each front end is defined by its own module (the reference is bound in that module's .cpp),
// so including this header pulls in no module; include the front end's header to use it.
#pragma once

#include <memory>
#include <string>

class FlxGame;
class FlxState;
class FlxCamera;
class Stage;               // flash/Stage.h
struct FlxRect;            // math/FlxRect.h
class FlxKeyboard;         // input/FlxKeyboard.h
class FlxMouse;            // input/FlxMouse.h
class FlxGamepadManager;   // input/FlxGamepadManager.h
class FlxSoundFrontEnd;    // sound/FlxSoundFrontEnd.h
class FlxSave;             // save/FlxSave.h
class FlxRandom;           // math/FlxRandom.h
class FlxBitmapFrontEnd;   // display/FlxBitmapFrontEnd.h
class FlxCameraFrontEnd;   // render/FlxCameraFrontEnd.h

struct FlxG {
    static FlxKeyboard& keys;
    static FlxMouse& mouse;
    static FlxGamepadManager& gamepads;
    static FlxSoundFrontEnd& sound;
    static FlxSave& save;
    static FlxRandom& random;
    static FlxBitmapFrontEnd& bitmap;
    static FlxCameraFrontEnd& cameras;

    static std::shared_ptr<FlxGame> game;    // null before the game object exists
    static std::shared_ptr<FlxState> state;  // the current state
    static std::shared_ptr<FlxCamera> camera;  // the main camera, first in FlxG::cameras.list
    static int width, height;                // game size in game pixels
    static double elapsed;                   // s, length of the current update (at most maxElapsed)
    static double maxElapsed;                // s (0.1)
    static int updateFramerate, drawFramerate;
    static bool fixedTimestep;               // true: updates of exactly 1/updateFramerate s
    // ms on MonotonicClock: the moment the current update's elapsed was measured to, i.e. the real
    // time the game has been advanced to once this update has run. With fixed steps a frame measured
    // at reading R that leaves A ms in the accumulator after update k has frameClock = R − A for
    // update k, so several updates in one frame each get their own, evenly spaced moment. A clock
    // that advances by elapsed in an update (the song position) therefore stands at frameClock, and
    // a key event happened at  songPosition + (event.timestamp − frameClock)  on it. Stage key
    // listeners run before the frame's updates and see the previous update's value, which is also
    // what the song position stands at then.
    static double frameClock;
    static FlxRect& worldBounds;             // stored only

    // A request carried out at the start of the next update step (see FlxGame).
    static void switchState(std::shared_ptr<FlxState> next);
    // A switch to a fresh instance of the current state's class through its registered factory.
    static void resetState();
    // The display stage (a detached stand-in before the application makes one).
    static Stage& stage();
    static bool fullscreen();
    static void setFullscreen(bool on);
    // Opens an http:// or https:// address in the system browser (xdg-open, no shell); others are traced.
    static void openURL(const std::string& url, const std::string& target = "_blank");
};
