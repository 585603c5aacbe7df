// Control set: the seventeen actions, their binding operations and the saved-binding loader.
#include "settings/Controls.h"

#include "core/FlxG.h"
#include "input/FlxActionInputDigitalGamepad.h"
#include "input/FlxActionInputDigitalKeyboard.h"
#include "input/FlxGamepadInputID.h"
#include "input/FlxInputDevice.h"
#include "input/FlxKey.h"
#include "settings/KeyBinds.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace {
using Id = FlxGamepadInputID;

// Builds a player's set of digital actions and keeps their key and gamepad inputs in step with the
// saved bindings. A Control is first expanded by actionsOf into its actions and trigger states,
// and the bind and unbind operations then add or remove inputs on each of those actions. The
// constructor creates and registers the actions before loadKeyBinds fills them, because both the
// clearing and the binding work on registered actions. Removals go through one predicate-based
// helper, while gamepadsAdded separately records which gamepad ids were given bindings.
const Controls::ButtonMap& defaultGamepadLayout() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const Controls::ButtonMap layout{
        {Control::ACCEPT, {Id::A}},
        {Control::BACK, {Id::B}},
        {Control::UP, {Id::DPAD_UP, Id::LEFT_STICK_DIGITAL_UP}},
        {Control::DOWN, {Id::DPAD_DOWN, Id::LEFT_STICK_DIGITAL_DOWN}},
        {Control::LEFT, {Id::DPAD_LEFT, Id::LEFT_STICK_DIGITAL_LEFT}},
        {Control::RIGHT, {Id::DPAD_RIGHT, Id::LEFT_STICK_DIGITAL_RIGHT}},
        {Control::PAUSE, {Id::START}},
        {Control::RESET, {Id::Y}},
    };
    return layout;
}

bool contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Keeps the brackets of a dialogue name from being empty: an input without a name shows as
// "[null]" or "(null)".
std::string nameOr(const std::string& name) { return name.empty() ? "null" : name; }
}  // namespace

Controls::Controls(const std::string& name, KeyboardScheme /*scheme*/) : FlxActionSet(name) {
    auto make = [](const char* actionName) { return std::make_shared<FlxActionDigital>(actionName); };
    _up = make("up");
    _left = make("left");
    _right = make("right");
    _down = make("down");
    _upP = make("up-press");
    _leftP = make("left-press");
    _rightP = make("right-press");
    _downP = make("down-press");
    _upR = make("up-release");
    _leftR = make("left-release");
    _rightR = make("right-release");
    _downR = make("down-release");
    _accept = make("accept");
    _back = make("back");
    _pause = make("pause");
    _reset = make("reset");
    _cheat = make("cheat");
    for (const ActionPtr& action : {_up, _left, _right, _down, _upP, _leftP, _rightP, _downP, _upR, _leftR, _rightR,
                                    _downR, _accept, _back, _pause, _reset, _cheat})
        add(action);
    // The map shares the action objects with the members, so a check by name and a check through a
    // method such as UP() read the same action. It is filled from digitalActions, so it has to
    // come after the add loop.
    for (const ActionPtr& action : digitalActions) byName[action->name] = action;
    loadKeyBinds();
}

// The order inside each list matters: getActionFromControl takes the front entry, which for a
// direction must be the held action. The state paired with an action is the one its new inputs are
// created with, so the same key can report held, pressed or released depending on the action it
// sits in.
std::vector<std::pair<Controls::ActionPtr, FlxInputState>> Controls::actionsOf(Control control) const {
    constexpr auto held = FlxInputState::PRESSED;
    constexpr auto press = FlxInputState::JUST_PRESSED;
    constexpr auto release = FlxInputState::JUST_RELEASED;
    switch (control) {
        case Control::UP: return {{_up, held}, {_upP, press}, {_upR, release}};
        case Control::LEFT: return {{_left, held}, {_leftP, press}, {_leftR, release}};
        case Control::RIGHT: return {{_right, held}, {_rightP, press}, {_rightR, release}};
        case Control::DOWN: return {{_down, held}, {_downP, press}, {_downR, release}};
        case Control::RESET: return {{_reset, press}};
        case Control::ACCEPT: return {{_accept, press}};
        case Control::BACK: return {{_back, press}};
        case Control::PAUSE: return {{_pause, press}};
        case Control::CHEAT: return {{_cheat, press}};
    }
    // Reached only by a value outside the enum. A new Control needs its own case above, since
    // getActionFromControl calls front() and requires a list that is not empty.
    return {};
}

bool Controls::checkByName(const std::string& actionName) const {
    const auto it = byName.find(actionName);
    return it != byName.end() && it->second->check();
}

// [SECTION] binding operations

void Controls::bindKeys(Control control, const std::vector<int>& keys) {
    for (const auto& [action, state] : actionsOf(control)) addKeys(*action, keys, state);
}

// The trigger state is ignored here: a key is taken out of all the control's actions, and every
// input with that key goes, including one that had been bound twice.
void Controls::unbindKeys(Control control, const std::vector<int>& keys) {
    for (const auto& [action, state] : actionsOf(control)) removeKeys(*action, keys);
}

void Controls::bindButtons(Control control, int gamepadId, const std::vector<int>& buttons) {
    for (const auto& [action, state] : actionsOf(control)) addButtons(*action, buttons, state, gamepadId);
}

void Controls::unbindButtons(Control control, int gamepadId, const std::vector<int>& buttons) {
    for (const auto& [action, state] : actionsOf(control)) removeButtons(*action, gamepadId, buttons);
}

// Either side may be absent: with only toAdd this is a plain bind, with only toRemove a plain
// unbind. Equal values, two absent ones included, leave the bindings untouched.
void Controls::replaceBinding(Control control, Device device, std::optional<int> toAdd, std::optional<int> toRemove) {
    if (toAdd == toRemove) return;
    if (device.kind == Device::Kind::Keys) {
        // Removal comes first and touches this control only; the same key bound to another control
        // stays there.
        if (toRemove) unbindKeys(control, {*toRemove});
        if (toAdd) bindKeys(control, {*toAdd});
    } else {
        if (toRemove) unbindButtons(control, device.gamepadId, {*toRemove});
        if (toAdd) bindButtons(control, device.gamepadId, {*toAdd});
    }
}

// Drops the first earlier entry of the id before appending it, so a list of 0, 1 becomes 1, 0 when
// 0 is added again. Only the list is tidied: inputs already bound for this gamepad remain, so a
// caller that wants to replace them must call removeGamepad first.
void Controls::addGamepad(int gamepadId, const ButtonMap& buttons) {
    const auto it = std::find(gamepadsAdded.begin(), gamepadsAdded.end(), gamepadId);
    if (it != gamepadsAdded.end()) gamepadsAdded.erase(it);
    addGamepadLiteral(gamepadId, buttons);
}

void Controls::addGamepadLiteral(int gamepadId, const ButtonMap& buttons) {
    gamepadsAdded.push_back(gamepadId);
    for (const auto& [control, ids] : buttons) bindButtons(control, gamepadId, ids);
}

// Uses the fixed layout and reads no saved buttons, unlike loadKeyBinds.
void Controls::addDefaultGamepad(int gamepadId) { addGamepadLiteral(gamepadId, defaultGamepadLayout()); }

void Controls::removeKeyboard() {
    for (const ActionPtr& action : digitalActions)
        removeInputsIf(*action, [](const FlxActionInput& input) { return isDevice(input, Device::keys()); });
}

void Controls::removeGamepad(int gamepadId) {
    for (const ActionPtr& action : digitalActions)
        removeInputsIf(*action, [gamepadId](const FlxActionInput& input) { return isGamepad(input, gamepadId); });
    // With -1 the inputs of all gamepads go, but the list is still searched for the literal value
    // -1, so ordinary ids stay recorded. With a real id only its first entry is erased.
    const auto it = std::find(gamepadsAdded.begin(), gamepadsAdded.end(), gamepadId);
    if (it != gamepadsAdded.end()) gamepadsAdded.erase(it);
}

void Controls::removeDevice(Device device) {
    if (device.kind == Device::Kind::Keys)
        loadKeyBinds();
    else
        removeGamepad(device.gamepadId);
}

// Actions are matched by name, and a name this set does not have is skipped. Without a device all
// inputs are copied; with one, only the inputs isDevice accepts. Existing inputs are kept, so
// copying twice adds the same shared inputs a second time.
void Controls::copyFrom(const Controls& other, std::optional<Device> device) {
    for (const auto& [actionName, otherAction] : other.byName) {
        const auto mine = byName.find(actionName);
        if (mine == byName.end()) continue;
        const std::vector<InputPtr> inputs = otherAction->inputs;  // copying from itself must not grow the walk
        for (const InputPtr& input : inputs)
            if (!device || isDevice(*input, *device)) mine->second->add(input);
    }
    if (!device) {
        // Ids already known are skipped here, so 0, 1 merged with 1, 2 gives 0, 1, 2.
        for (int id : other.gamepadsAdded)
            if (!contains(gamepadsAdded, id)) gamepadsAdded.push_back(id);
        mergeKeyboardScheme(other.keyboardScheme);
    } else if (device->kind == Device::Kind::Gamepad) {
        gamepadsAdded.push_back(device->gamepadId);
    } else {
        mergeKeyboardScheme(other.keyboardScheme);
    }
}

void Controls::copyTo(Controls& other, std::optional<Device> device) const { other.copyFrom(*this, device); }

// None changes nothing, and the first real scheme is adopted as it is. Merging any further real
// scheme gives the custom one, even when both are the same kind.
void Controls::mergeKeyboardScheme(KeyboardScheme scheme) {
    if (scheme.kind == KeyboardScheme::Kind::None) return;
    keyboardScheme = keyboardScheme.kind == KeyboardScheme::Kind::None ? scheme : KeyboardScheme::custom();
}

void Controls::setKeyboardScheme(KeyboardScheme /*scheme*/, bool /*reset*/) { loadKeyBinds(); }

void Controls::loadKeyBinds() {
    // Old inputs must go before the binding below, because adding never looks for an existing
    // input and each reload would otherwise stack another copy.
    removeKeyboard();
    if (!gamepadsAdded.empty()) removeGamepad();  // every gamepad's inputs; the list of added ids stays
    // Has to run before the first savedButton or savedKey call, so that the values read below are
    // the repaired ones.
    KeyBinds::keyCheck();

    // addGamepad rather than addGamepadLiteral keeps repeated loads from listing id 0 again each
    // time.
    addGamepad(0, {
                      {Control::UP, {KeyBinds::savedButton("gpupBind")}},
                      {Control::LEFT, {KeyBinds::savedButton("gpleftBind")}},
                      {Control::DOWN, {KeyBinds::savedButton("gpdownBind")}},
                      {Control::RIGHT, {KeyBinds::savedButton("gprightBind")}},
                      {Control::ACCEPT, {Id::A}},
                      {Control::BACK, {Id::B}},
                      {Control::PAUSE, {Id::START}},
                  });

    // The arrow key is bound next to the saved key, so the directions stay usable whatever was
    // saved. A saved key that is itself the arrow gives two equal inputs.
    bindKeys(Control::UP, {KeyBinds::savedKey("upBind"), FlxKey::UP});
    bindKeys(Control::DOWN, {KeyBinds::savedKey("downBind"), FlxKey::DOWN});
    bindKeys(Control::LEFT, {KeyBinds::savedKey("leftBind"), FlxKey::LEFT});
    bindKeys(Control::RIGHT, {KeyBinds::savedKey("rightBind"), FlxKey::RIGHT});
    bindKeys(Control::ACCEPT, {FlxKey::Z, FlxKey::SPACE, FlxKey::ENTER});
    bindKeys(Control::BACK, {FlxKey::BACKSPACE, FlxKey::ESCAPE});
    // ENTER also belongs to ACCEPT and ESCAPE to BACK, so one press triggers both actions; a
    // screen decides by which of them it checks.
    bindKeys(Control::PAUSE, {FlxKey::ENTER, FlxKey::ESCAPE});
    bindKeys(Control::RESET, {KeyBinds::savedKey("killBind")});
}

// [SECTION] queries

Controls::ActionPtr Controls::getActionFromControl(Control control) const { return actionsOf(control).front().first; }

void Controls::forEachBound(Control control,
                            const std::function<void(FlxActionDigital&, FlxInputState)>& fn) const {
    for (const auto& [action, state] : actionsOf(control)) fn(*action, state);
}

// Looks at one action only: bindKeys and bindButtons give a direction's three actions the same
// ids, so reading all of them would list each id three times. The list parameter is a copy, and
// the found ids are appended to it, leaving the caller's vector unchanged.
std::vector<int> Controls::getInputsFor(Control control, Device device, std::vector<int> list) const {
    for (const InputPtr& input : getActionFromControl(control)->inputs) {
        const bool wanted = device.kind == Device::Kind::Keys ? input->device == FlxInputDevice::KEYBOARD
                                                              : input->deviceID == device.gamepadId;
        if (wanted) list.push_back(input->inputID);
    }
    return list;
}

// Only the first input is named; further bindings of the action do not show. A device other than
// keyboard or gamepad throws.
std::string Controls::getDialogueName(const FlxActionDigital& action) {
    if (action.inputs.empty()) return "";
    const FlxActionInput& input = *action.inputs.front();
    switch (input.device) {
        case FlxInputDevice::KEYBOARD: return "[" + nameOr(FlxKey(input.inputID).toString()) + "]";
        case FlxInputDevice::GAMEPAD: return "(" + nameOr(FlxGamepadInputID(input.inputID).toString()) + ")";
        default: throw std::runtime_error("unhandled device: " + toString(input.device));
    }
}

std::string Controls::getDialogueNameFromToken(const std::string& token) const {
    std::string upper = token;
    // The cast to unsigned char is needed because toupper is undefined for negative char values.
    // The token "accept" becomes "ACCEPT", which names Control::ACCEPT and so leads to the first
    // input of _accept.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const std::optional<Control> control = controlFromName(upper);
    if (!control) throw std::invalid_argument("no Control named " + token);
    return getDialogueName(*getActionFromControl(*control));
}

bool Controls::isDevice(const FlxActionInput& input, Device device) {
    if (device.kind == Device::Kind::Keys) return input.device == FlxInputDevice::KEYBOARD;
    return isGamepad(input, device.gamepadId);
}

bool Controls::isGamepad(const FlxActionInput& input, int gamepadId) {
    // The wildcard works only through the argument: -1 accepts every gamepad input, whereas an
    // input stored with deviceID -1 does not match a query for gamepad 0.
    return input.device == FlxInputDevice::GAMEPAD && (gamepadId == -1 || gamepadId == input.deviceID);
}

// [SECTION] per-action helpers

void Controls::addKeys(FlxActionDigital& action, const std::vector<int>& keys, FlxInputState state) {
    for (int key : keys) action.add(std::make_shared<FlxActionInputDigitalKeyboard>(key, state));
}

void Controls::removeKeys(FlxActionDigital& action, const std::vector<int>& keys) {
    // Capturing keys by reference is enough, as the predicate is used only during this call.
    removeInputsIf(action, [&keys](const FlxActionInput& input) {
        return input.device == FlxInputDevice::KEYBOARD && contains(keys, input.inputID);
    });
}

void Controls::addButtons(FlxActionDigital& action, const std::vector<int>& buttons, FlxInputState state,
                          int gamepadId) {
    for (int button : buttons)
        action.add(std::make_shared<FlxActionInputDigitalGamepad>(button, state, gamepadId));
}

// Both conditions must hold, so the same button on another gamepad stays bound unless gamepadId is
// -1.
void Controls::removeButtons(FlxActionDigital& action, int gamepadId, const std::vector<int>& buttons) {
    removeInputsIf(action, [&](const FlxActionInput& input) {
        return isGamepad(input, gamepadId) && contains(buttons, input.inputID);
    });
}

void Controls::removeInputsIf(FlxActionDigital& action, const std::function<bool(const FlxActionInput&)>& match) {
    // Walk from last to first so taking one out skips none; removed inputs are not destroyed (they may be shared).
    for (size_t i = action.inputs.size(); i-- > 0;)
        if (match(*action.inputs[i])) action.inputs.erase(action.inputs.begin() + static_cast<long>(i));
}

void Controls::update() { FlxActionSet::update(); }
