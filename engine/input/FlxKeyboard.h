// Keyboard states per update, by key code (FlxKey); bound as FlxG::keys.
// FlxKey::ANY as a code asks about every key. SHIFT, CONTROL and ALT mean either side.
#pragma once

#include <vector>

#include "input/ButtonStateTable.h"
#include "input/FlxInputState.h"
#include "input/FlxKey.h"

struct FlxKeyInput {
    int ID = FlxKey::NONE;  // key code
    FlxInputState current = FlxInputState::RELEASED;
};

class FlxKeyboard {
public:
    static constexpr int CODE_COUNT = 256;  // web key codes are below this

    bool enabled = true;  // false: every query answers false

    bool justPressed(int code) const;
    bool pressed(int code) const;
    bool justReleased(int code) const;
    bool checkStatus(int code, FlxInputState state) const;

    bool justPressedAny() const { return justPressed(FlxKey::ANY); }
    bool pressedAny() const { return pressed(FlxKey::ANY); }
    bool justReleasedAny() const { return justReleased(FlxKey::ANY); }

    bool anyJustPressed(const std::vector<int>& codes) const;
    bool anyPressed(const std::vector<int>& codes) const;
    bool anyJustReleased(const std::vector<int>& codes) const;
    int firstJustPressed() const;  // lowest code just pressed, or -1
    int firstPressed() const;
    int firstJustReleased() const;

    std::vector<FlxKeyInput> getIsDown() const;  // held keys, ascending code

    // Fed by InputSystem.
    void setKeyDown(int code, bool down) { table_.setDown(code, down); }
    void update() { table_.update(); }
    void reset() { table_.reset(); }

private:
    bool anyIn(const std::vector<int>& codes, FlxInputState state) const;

    ButtonStateTable table_{CODE_COUNT};
};
