// The key-binding overlay over the options menu: the four lanes with their keyboard keys or gamepad
// buttons (TAB switches the program-wide gamepad mode), capture of a new key, refusal of keys that
// cannot be lane keys, and a save and flush after every change.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "core/FlxSubState.h"

class FlxGamepad;
class FlxSprite;
class FlxText;

class KeyBindMenu : public FlxSubState {
public:
    explicit KeyBindMenu(int bgColor = 0);

    using Lanes = std::array<std::string, 4>;  // lanes left, down, up, right; "?" while being captured

    std::shared_ptr<FlxText> keyTextDisplay;  // the lane list
    const Lanes keyText{"LEFT", "DOWN", "UP", "RIGHT"};
    const Lanes defaultKeys{"A", "S", "W", "D"};
    const Lanes defaultGpKeys{"DPAD_LEFT", "DPAD_DOWN", "DPAD_UP", "DPAD_RIGHT"};
    int curSelected = 0;
    Lanes keys;    // keyboard key names
    Lanes gpKeys;  // gamepad button names
    std::string tempKey;  // the lane's binding put aside during a capture
    const std::array<std::string, 5> blacklist{"ESCAPE", "ENTER", "BACKSPACE", "SPACE", "TAB"};
    std::shared_ptr<FlxSprite> blackBox;
    std::shared_ptr<FlxText> infoText;
    std::string state = "select";  // "select", "input", "waiting" or "exiting"
    std::string lastKey;           // the last refused name; shown as a warning while not empty

    void create() override;
    void update(double elapsed) override;

    void textUpdate();
    void changeItem(int amount);
    void addKey(const std::string& r);
    void addKeyGamepad(const std::string& r);
    void save();
    void reset();
    void quit();

    std::string hintText() const;  // the mode line and the key hints, without the warning

private:
    static constexpr int START_GUARD_UPDATES = 10;  // START does nothing in the first updates after opening
    static void readSaved(Lanes& keyboard, Lanes& gamepad);
    void handleSelect(const std::shared_ptr<FlxGamepad>& pad);
    void beginCapture(const std::shared_ptr<FlxGamepad>& pad);
    void handleWaitingKeyboard();
    void handleWaitingGamepad(const std::shared_ptr<FlxGamepad>& pad);
    void bind(Lanes& lanes, const std::string& r, bool refused);
    bool capturingGamepad_ = false;  // the capture edits gpKeys
};
