// Keyboard states per update, by key code (FlxKey); bound as FlxG::keys.
// FlxKey::ANY as a code asks about every key. SHIFT, CONTROL and ALT mean either side.
#pragma once

#include <vector>

#include "input/ButtonDevice.h"
#include "input/FlxInputState.h"
#include "input/FlxKey.h"

struct FlxKeyInput {
    int ID = FlxKey::NONE;  // key code
    FlxInputState current = FlxInputState::RELEASED;
};

class FlxKeyboard final : public ButtonDevice {
public:
    static constexpr int CODE_COUNT = 256;  // web key codes are below this

    FlxKeyboard() : ButtonDevice(CODE_COUNT) {}

    bool enabled = true;  // false: every query answers false

    bool justPressedAny() const { return justPressed(FlxKey::ANY); }
    bool pressedAny() const { return pressed(FlxKey::ANY); }
    bool justReleasedAny() const { return justReleased(FlxKey::ANY); }

    int firstJustPressed() const { return first(&ButtonStateTable::firstJustPressed); }  // lowest code, or -1
    int firstPressed() const { return first(&ButtonStateTable::firstPressed); }
    int firstJustReleased() const { return first(&ButtonStateTable::firstJustReleased); }

    std::vector<FlxKeyInput> getIsDown() const;  // held keys, ascending code

    // Fed by InputSystem.
    void setKeyDown(int code, bool down) { buttons_.setDown(code, down); }
    void update() { buttons_.update(); }
    void reset() { buttons_.reset(); }

private:
    bool listening() const override { return enabled; }
};
