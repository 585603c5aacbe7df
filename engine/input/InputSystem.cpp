// SDL events and harness injection -> keyboard/mouse/gamepad states and stage key events.
#include "input/InputSystem.h"

#include <SDL.h>

#include <algorithm>
#include <map>
#include <set>

#include "core/FlxG.h"
#include "core/MonotonicClock.h"
#include "input/FlxGamepadManager.h"
#include "input/FlxKeyboard.h"
#include "input/FlxMouse.h"
#include "input/SdlKeyMap.h"

namespace {

// Turns SDL events and injected input into setter calls on FlxG::keys, FlxG::mouse and
// FlxG::gamepads, so both kinds of input end in the same device states. Key edges are also queued
// until takeKeyboardEvents collects them. Held keys, queue, text sink and open controllers share
// one InputState, reached through S(). Feed the events first, then call update() to move the
// devices on one step.
constexpr int INJECTED_SOURCE = -1;  // key source of harness injection (SDL sources are scancodes)

// An entry in heldSources stays behind with an empty set after its key is released, so finding a
// code there does not mean the key is held.
struct InputState {
    std::map<int, std::set<int>> heldSources;  // web code -> physical keys holding it (either side)
    std::vector<KeyboardEvent> keyEvents;
    std::function<void(double, double, double&, double&)> windowToGame;
    InputSystem::TextSink textSink;
    std::map<SDL_JoystickID, std::pair<SDL_GameController*, int>> controllers;  // instance -> (handle, gamepad id)
    bool cursorShown = true;
};

// Being a local static, the state is built on first use, whichever file calls first.
InputState& S() {
    static InputState state;
    return state;
}

// A code stays down while at least one source holds it. With both Shift keys down on code 16,
// releasing one leaves the other in the set and the key pressed; releasing the second empties the
// set and lets it up.
void keyEdge(int webCode, int source, bool down, double timestampMs, bool repeat) {
    if (webCode < 0) return;
    auto& sources = S().heldSources[webCode];
    // Queued before the hold is worked out, so listeners also get repeats, and a KEY_UP for one
    // Shift while the other still holds the code.
    S().keyEvents.push_back({down ? KeyboardEvent::KEY_DOWN : KeyboardEvent::KEY_UP, webCode, timestampMs, repeat});
    // A repeat must not add a source, or a key dropped by releaseAllKeys would come back as held.
    if (repeat) return;
    if (down) {
        sources.insert(source);
    } else {
        sources.erase(source);
    }
    FlxG::keys.setKeyDown(webCode, !sources.empty());
}

// Keys still held lose their hold, with a KEY_UP each so stage listeners agree with the key states.
void releaseAllKeys() {
    const double now = MonotonicClock::nowMs();
    for (auto& [code, sources] : S().heldSources) {
        // Skips codes released earlier, which would otherwise get a second KEY_UP. A code held by
        // two sources gets one KEY_UP.
        if (sources.empty()) continue;
        sources.clear();
        S().keyEvents.push_back({KeyboardEvent::KEY_UP, code, now, false});
        FlxG::keys.setKeyDown(code, false);
    }
}

// Triggers are missing here because SDL reports them as axes; FlxGamepad::setAxis derives their
// button states.
int gamepadButton(Uint8 sdlButton) {
    using G = FlxGamepadInputID;
    switch (sdlButton) {
        case SDL_CONTROLLER_BUTTON_A: return G::A;
        case SDL_CONTROLLER_BUTTON_B: return G::B;
        case SDL_CONTROLLER_BUTTON_X: return G::X;
        case SDL_CONTROLLER_BUTTON_Y: return G::Y;
        case SDL_CONTROLLER_BUTTON_BACK: return G::BACK;
        case SDL_CONTROLLER_BUTTON_GUIDE: return G::GUIDE;
        case SDL_CONTROLLER_BUTTON_START: return G::START;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return G::LEFT_STICK_CLICK;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return G::RIGHT_STICK_CLICK;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return G::LEFT_SHOULDER;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return G::RIGHT_SHOULDER;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return G::DPAD_UP;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return G::DPAD_DOWN;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return G::DPAD_LEFT;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return G::DPAD_RIGHT;
        default: return G::NONE;
    }
}

// Leaves out unwritten when it returns false, so test the result before using it.
bool gamepadAxis(Uint8 sdlAxis, FlxGamepadAxis& out) {
    switch (sdlAxis) {
        case SDL_CONTROLLER_AXIS_LEFTX: out = FlxGamepadAxis::LEFT_X; return true;
        case SDL_CONTROLLER_AXIS_LEFTY: out = FlxGamepadAxis::LEFT_Y; return true;
        case SDL_CONTROLLER_AXIS_RIGHTX: out = FlxGamepadAxis::RIGHT_X; return true;
        case SDL_CONTROLLER_AXIS_RIGHTY: out = FlxGamepadAxis::RIGHT_Y; return true;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: out = FlxGamepadAxis::LEFT_TRIGGER; return true;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: out = FlxGamepadAxis::RIGHT_TRIGGER; return true;
        default: return false;
    }
}

// An unknown instance gives -1, for which the manager finds no pad and drops the event.
int gamepadIdOf(SDL_JoystickID instance) {
    auto it = S().controllers.find(instance);
    return it == S().controllers.end() ? -1 : it->second.second;
}

// Takes a device index, which shifts as devices come and go, so the map is keyed by the instance
// id instead.
void openController(int deviceIndex) {
    SDL_GameController* handle = SDL_GameControllerOpen(deviceIndex);
    if (!handle) return;
    SDL_JoystickID instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(handle));
    // Opening an open device again only raises SDL's reference count, and the close below undoes
    // just that. Testing before connect() keeps a second gamepad id from being used up.
    if (S().controllers.count(instance)) {
        SDL_GameControllerClose(handle);  // already open: SDL reports devices present at start-up again
        return;
    }
    S().controllers[instance] = {handle, FlxG::gamepads.connect()};
}

// The instance is taken by value because shutdown() passes the key of the very entry erased here.
void closeController(SDL_JoystickID instance) {
    auto it = S().controllers.find(instance);
    if (it == S().controllers.end()) return;
    FlxG::gamepads.disconnect(it->second.second);
    SDL_GameControllerClose(it->second.first);
    S().controllers.erase(it);
}

void mouseButton(Uint8 sdlButton, bool down) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: FlxG::mouse.setButton(FlxMouse::LEFT, down); break;
        case SDL_BUTTON_MIDDLE: FlxG::mouse.setButton(FlxMouse::MIDDLE, down); break;
        case SDL_BUTTON_RIGHT: FlxG::mouse.setButton(FlxMouse::RIGHT, down); break;
        default: break;
    }
}

// Compares with the last applied value so that SDL is called only on a change.
void applyCursorVisibility() {
    if (S().cursorShown == FlxG::mouse.visible) return;
    S().cursorShown = FlxG::mouse.visible;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(S().cursorShown ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace

void InputSystem::init() {
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Each pass erases the first entry, which ends the loop. Virtual gamepads are not in this map:
// reset() clears their states but leaves them connected.
void InputSystem::shutdown() {
    while (!S().controllers.empty()) closeController(S().controllers.begin()->first);
    reset();
}

void InputSystem::handleSdlEvent(const SDL_Event& e, std::optional<double> timestampMs) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // The layout-dependent keycode chooses the web code, while the scancode tells apart
            // the physical keys that share it.
            keyEdge(SdlKeyMap::webCode(e.key.keysym.sym), e.key.keysym.scancode, e.type == SDL_KEYDOWN,
                    timestampMs.value_or(MonotonicClock::nowMs()), e.key.repeat != 0);
            break;
        case SDL_TEXTINPUT:
            injectText(e.text.text);
            break;
        case SDL_MOUSEMOTION:
            injectMouseMove(e.motion.x, e.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            mouseButton(e.button.button, e.type == SDL_MOUSEBUTTONDOWN);
            break;
        case SDL_MOUSEWHEEL:
            // A flipped wheel reports the opposite sign, so -1 becomes 1 and positive keeps
            // meaning away from the user.
            injectMouseWheel(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            openController(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            // For a removal, which is an instance id; for the added event above it is a device
            // index.
            closeController(e.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            FlxG::gamepads.setButton(gamepadIdOf(e.cbutton.which), gamepadButton(e.cbutton.button),
                                     e.type == SDL_CONTROLLERBUTTONDOWN, timestampMs.value_or(MonotonicClock::nowMs()));
            break;
        // Raw 32767 becomes 1.0. Raw -32768 lands just below -1, and setAxis clamps it before
        // storing.
        case SDL_CONTROLLERAXISMOTION: {
            FlxGamepadAxis axis;
            if (gamepadAxis(e.caxis.axis, axis))
                FlxG::gamepads.setAxis(gamepadIdOf(e.caxis.which), axis, e.caxis.value / 32767.0,
                                       timestampMs.value_or(MonotonicClock::nowMs()));
            break;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) releaseAllKeys();  // no key stays stuck down
            break;
        default:
            break;
    }
}

// Meant to run once per game update: the mouse hands over its pending wheel steps and zeroes them,
// so a second call would show a wheel of 0.
void InputSystem::update() {
    FlxG::keys.update();
    FlxG::mouse.update();
    FlxG::gamepads.update();
    applyCursorVisibility();
}

std::vector<KeyboardEvent> InputSystem::takeKeyboardEvents() {
    std::vector<KeyboardEvent> events;
    // The swap empties the queue, so each event is handed out once, and keys injected while the
    // caller works through the result wait for the next call.
    events.swap(S().keyEvents);
    return events;
}

// Drops holds and queued events without sending KEY_UPs, unlike releaseAllKeys. Open controllers,
// the text sink and the window mapping stay.
void InputSystem::reset() {
    S().heldSources.clear();
    S().keyEvents.clear();
    FlxG::keys.reset();
    FlxG::mouse.reset();
    for (const auto& pad : FlxG::gamepads.getActiveGamepads()) pad->reset();
}

void InputSystem::setWindowToGame(std::function<void(double, double, double&, double&)> map) {
    S().windowToGame = std::move(map);
}

void InputSystem::setTextFocus(TextSink sink) {
    S().textSink = std::move(sink);
    // The sink is stored before this test, so injected text still reaches it when SDL video is not
    // running.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (S().textSink) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

bool InputSystem::hasTextFocus() { return static_cast<bool>(S().textSink); }

void InputSystem::injectKey(int webKeyCode, bool down, double timestampMs, bool repeat) {
    // Injected keys share one source per code, so an injected release does not lift a physically
    // held key, and one release undoes several injected presses.
    keyEdge(webKeyCode, INJECTED_SOURCE, down, timestampMs, repeat);
}

void InputSystem::injectText(const std::string& utf8) {
    if (S().textSink) S().textSink(utf8);
}

void InputSystem::injectMouseMove(double windowX, double windowY) {
    // Starts from the window position, which is what the mouse receives when no mapping is set.
    double gameX = windowX, gameY = windowY;
    if (S().windowToGame) S().windowToGame(windowX, windowY, gameX, gameY);
    FlxG::mouse.setGamePosition(gameX, gameY);
}

void InputSystem::injectMouseButton(int button, bool down) {
    // Checked before the cast so that no value outside the enum reaches the button table; others
    // are ignored.
    if (button >= FlxMouse::LEFT && button <= FlxMouse::RIGHT)
        FlxG::mouse.setButton(static_cast<FlxMouse::Button>(button), down);
}

void InputSystem::injectMouseWheel(int steps) { FlxG::mouse.addWheel(steps); }

// Draws from the same ids as SDL controllers but is not recorded in controllers, so it has to be
// disconnected by the returned id.
int InputSystem::connectVirtualGamepad() { return FlxG::gamepads.connect(); }

void InputSystem::disconnectVirtualGamepad(int gamepadID) { FlxG::gamepads.disconnect(gamepadID); }

// Expects a FlxGamepadInputID value, since the SDL button translation is bypassed here.
void InputSystem::injectGamepadButton(int gamepadID, int buttonID, bool down, std::optional<double> timestampMs) {
    FlxG::gamepads.setButton(gamepadID, buttonID, down, timestampMs.value_or(MonotonicClock::nowMs()));
}

// Expects an already scaled value, such as 0.5 for half travel, not SDL's raw range.
void InputSystem::injectGamepadAxis(int gamepadID, FlxGamepadAxis axis, double value, std::optional<double> timestampMs) {
    FlxG::gamepads.setAxis(gamepadID, axis, value, timestampMs.value_or(MonotonicClock::nowMs()));
}

int InputSystem::webKeyCodeFromSdl(int sdlKeycode) { return SdlKeyMap::webCode(sdlKeycode); }
