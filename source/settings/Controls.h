// A player's control set: seventeen named digital actions (held/press/release for the four directions, one
// just-pressed action for each menu control) whose key and gamepad inputs come from the saved bindings.
#pragma once

#include "input/FlxActionDigital.h"
#include "input/FlxActionInput.h"
#include "input/FlxActionSet.h"
#include "settings/Control.h"
#include "settings/KeyboardScheme.h"
#include "shell/Device.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class Controls : public FlxActionSet {
public:
    using ActionPtr = std::shared_ptr<FlxActionDigital>;
    using InputPtr = std::shared_ptr<FlxActionInput>;
    // Ordered list of (control, gamepad buttons) to bind.
    using ButtonMap = std::vector<std::pair<Control, std::vector<int>>>;

    // The scheme is not stored; the saved bindings are applied at once.
    explicit Controls(const std::string& name, KeyboardScheme scheme = KeyboardScheme::none());

    ActionPtr _up, _left, _right, _down;
    ActionPtr _upP, _leftP, _rightP, _downP;
    ActionPtr _upR, _leftR, _rightR, _downR;
    ActionPtr _accept, _back, _pause, _reset, _cheat;
    std::map<std::string, ActionPtr> byName;
    std::vector<int> gamepadsAdded;  // gamepad ids given bindings; may hold an id twice
    KeyboardScheme keyboardScheme = KeyboardScheme::none();

    // Held while an input is down (the first update included).
    bool UP() const { return _up->check(); }
    bool LEFT() const { return _left->check(); }
    bool RIGHT() const { return _right->check(); }
    bool DOWN() const { return _down->check(); }
    // Only on the update an input went down.
    bool UP_P() const { return _upP->check(); }
    bool LEFT_P() const { return _leftP->check(); }
    bool RIGHT_P() const { return _rightP->check(); }
    bool DOWN_P() const { return _downP->check(); }
    // Only on the update an input came up.
    bool UP_R() const { return _upR->check(); }
    bool LEFT_R() const { return _leftR->check(); }
    bool RIGHT_R() const { return _rightR->check(); }
    bool DOWN_R() const { return _downR->check(); }
    bool ACCEPT() const { return _accept->check(); }
    bool BACK() const { return _back->check(); }
    bool PAUSE() const { return _pause->check(); }
    bool RESET() const { return _reset->check(); }
    bool CHEAT() const { return _cheat->check(); }

    bool checkByName(const std::string& actionName) const;  // false for a name no action bears

    // Binding operations; adding never looks for an existing input, so binding twice gives two inputs.
    void bindKeys(Control control, const std::vector<int>& keys);
    void unbindKeys(Control control, const std::vector<int>& keys);
    void bindButtons(Control control, int gamepadId, const std::vector<int>& buttons);
    void unbindButtons(Control control, int gamepadId, const std::vector<int>& buttons);  // -1: every gamepad
    void replaceBinding(Control control, Device device, std::optional<int> toAdd, std::optional<int> toRemove);
    void addGamepad(int gamepadId, const ButtonMap& buttons);         // the id moves to the end of gamepadsAdded
    void addGamepadLiteral(int gamepadId, const ButtonMap& buttons);  // the id is appended as it is
    void addDefaultGamepad(int gamepadId);
    void removeKeyboard();
    void removeGamepad(int gamepadId = -1);  // -1: every gamepad's inputs
    void removeDevice(Device device);
    void copyFrom(const Controls& other, std::optional<Device> device = std::nullopt);  // inputs are shared
    void copyTo(Controls& other, std::optional<Device> device = std::nullopt) const;
    void mergeKeyboardScheme(KeyboardScheme scheme);
    void setKeyboardScheme(KeyboardScheme scheme, bool reset = true);  // re-applies the saved bindings
    // Rebuilds every keyboard and gamepad input from the saved bindings (repairing them first).
    void loadKeyBinds();

    // Queries.
    ActionPtr getActionFromControl(Control control) const;  // a direction gives its held action
    void forEachBound(Control control, const std::function<void(FlxActionDigital&, FlxInputState)>& fn) const;
    std::vector<int> getInputsFor(Control control, Device device, std::vector<int> list = {}) const;
    // "[KEY]" or "(BUTTON)" from the action's first input; "" for an action without inputs.
    static std::string getDialogueName(const FlxActionDigital& action);
    std::string getDialogueNameFromToken(const std::string& token) const;  // throws for a token naming no Control

    static bool isDevice(const FlxActionInput& input, Device device);
    static bool isGamepad(const FlxActionInput& input, int gamepadId);

    static void addKeys(FlxActionDigital& action, const std::vector<int>& keys, FlxInputState state);
    static void removeKeys(FlxActionDigital& action, const std::vector<int>& keys);
    static void addButtons(FlxActionDigital& action, const std::vector<int>& buttons, FlxInputState state,
                           int gamepadId);
    static void removeButtons(FlxActionDigital& action, int gamepadId, const std::vector<int>& buttons);

    void update() override;

private:
    // The actions of a control with their trigger states: held, press, release for a direction.
    std::vector<std::pair<ActionPtr, FlxInputState>> actionsOf(Control control) const;
    static void removeInputsIf(FlxActionDigital& action, const std::function<bool(const FlxActionInput&)>& match);
};
