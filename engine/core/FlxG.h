// Global access to the running game: size, timing, the current state and every front end.
// Each front end is defined by its own module (the reference is bound in that module's .cpp),
// so including this header pulls in no module; include the front end's header to use it.
#pragma once

#include <memory>

class FlxGame;
class FlxState;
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
};
