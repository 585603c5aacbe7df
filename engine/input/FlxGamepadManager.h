// The connected game controllers, bound as FlxG::gamepads. Ids count from 0 in connection order
// (a freed id is reused by the next connection). Unknown ids give null, never a crash.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "input/FlxGamepad.h"

class FlxGamepadManager {
public:
    int numActiveGamepads() const;
    std::shared_ptr<FlxGamepad> getByID(int id) const;   // null when absent or disconnected
    std::shared_ptr<FlxGamepad> lastActive() const;      // latest button/axis activity, or null
    std::shared_ptr<FlxGamepad> getFirstActiveGamepad() const;
    std::vector<std::shared_ptr<FlxGamepad>> getActiveGamepads() const;
    bool anyJustPressed(int buttonID) const;  // on any connected gamepad
    bool anyPressed(int buttonID) const;
    bool anyCheckStatus(int buttonID, FlxInputState state) const;  // without allocating (polled every frame)
    // The earliest moment a connected gamepad's button reached `state`, among those in it and stamped.
    std::optional<double> earliestIn(int buttonID, FlxInputState state) const;

    // Fed by InputSystem (SDL controllers and virtual ones share this path).
    int connect();              // returns the new gamepad's id
    void disconnect(int id);
    // atMs: when the change happened (MonotonicClock ms), where the event carried it.
    void setButton(int id, int buttonID, bool down, std::optional<double> atMs = std::nullopt);
    void setAxis(int id, FlxGamepadAxis axis, double value, std::optional<double> atMs = std::nullopt);
    void update();
    void reset();               // disconnects everything

private:
    std::shared_ptr<FlxGamepad> find(int id) const;
    void markActive(int id);

    std::vector<std::shared_ptr<FlxGamepad>> slots_;  // index = id; null or disconnected = free
    std::weak_ptr<FlxGamepad> lastActive_;
};
