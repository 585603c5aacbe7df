// Input entry points for the frame loop and the test harness: SDL events in, per-update states of
// FlxG::keys / FlxG::mouse / FlxG::gamepads out, and the key events for stage listeners.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "input/FlxGamepad.h"
#include "input/KeyboardEvent.h"

union SDL_Event;

class InputSystem {
public:
    // Opens the SDL game-controller subsystem (call after SDL_Init); safe to skip in unit tests.
    static void init();
    static void shutdown();  // closes SDL controllers, resets every state

    // An SDL event that happened at timestampMs (MonotonicClock; none: now). Key events and gamepad
    // button and axis changes carry it.
    static void handleSdlEvent(const SDL_Event& event, std::optional<double> timestampMs = std::nullopt);
    static void update();  // once per frame step, before sound/timers/tweens/state
    static std::vector<KeyboardEvent> takeKeyboardEvents();  // events since the last take, in order
    static void reset();  // all keys/buttons released, queues and events dropped (focus loss, tests)

    // Window pixels -> game pixels for the pointer; set by the app layer (identity by default).
    static void setWindowToGame(std::function<void(double windowX, double windowY, double& gameX, double& gameY)> map);

    // Text input goes only to the focused text field; key states are left as they are.
    using TextSink = std::function<void(const std::string& utf8)>;
    static void setTextFocus(TextSink sink);  // empty sink: no focused field
    static bool hasTextFocus();

    // Harness injection (same path as SDL events).
    static void injectKey(int webKeyCode, bool down, double timestampMs, bool repeat = false);
    static void injectText(const std::string& utf8);
    static void injectMouseMove(double windowX, double windowY);
    static void injectMouseButton(int button, bool down);  // FlxMouse::LEFT/MIDDLE/RIGHT
    static void injectMouseWheel(int steps);
    static int connectVirtualGamepad();  // returns its gamepad id
    static void disconnectVirtualGamepad(int gamepadID);
    // At timestampMs (MonotonicClock; none: now). buttonID: FlxGamepadInputID.
    static void injectGamepadButton(int gamepadID, int buttonID, bool down, std::optional<double> timestampMs = std::nullopt);
    static void injectGamepadAxis(int gamepadID, FlxGamepadAxis axis, double value,
                                  std::optional<double> timestampMs = std::nullopt);

    static int webKeyCodeFromSdl(int sdlKeycode);  // -1 for keys without a web code
};
