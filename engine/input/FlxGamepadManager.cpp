// Connected gamepads by id; binds FlxG::gamepads.
#include "input/FlxGamepadManager.h"

#include <cmath>

#include "core/FlxG.h"

// Axis travel that counts as activity; a resting stick drifts a little and must not claim lastActive.
static constexpr double ACTIVITY_DEADZONE = 0.25;

static FlxGamepadManager gamepadManagerInstance;
FlxGamepadManager& FlxG::gamepads = gamepadManagerInstance;

// Takes any int: negative, too large, empty and disconnected slots all end as null. The feeding
// methods rely on this to drop events for a pad that is gone.
std::shared_ptr<FlxGamepad> FlxGamepadManager::find(int id) const {
    if (id < 0 || id >= static_cast<int>(slots_.size())) return nullptr;
    const auto& pad = slots_[id];
    return pad && pad->connected ? pad : nullptr;
}

int FlxGamepadManager::numActiveGamepads() const {
    int count = 0;
    for (const auto& pad : slots_)
        if (pad && pad->connected) ++count;
    return count;
}

std::shared_ptr<FlxGamepad> FlxGamepadManager::getByID(int id) const { return find(id); }

// The weak pointer does not keep a pad alive. A disconnected pad may still sit in its slot, so
// lock() alone is not enough.
std::shared_ptr<FlxGamepad> FlxGamepadManager::lastActive() const {
    auto pad = lastActive_.lock();
    return pad && pad->connected ? pad : nullptr;
}

// First means lowest id, not most recently used.
std::shared_ptr<FlxGamepad> FlxGamepadManager::getFirstActiveGamepad() const {
    auto active = getActiveGamepads();
    return active.empty() ? nullptr : active.front();
}

std::vector<std::shared_ptr<FlxGamepad>> FlxGamepadManager::getActiveGamepads() const {
    std::vector<std::shared_ptr<FlxGamepad>> active;
    for (const auto& pad : slots_)
        if (pad && pad->connected) active.push_back(pad);
    return active;
}

bool FlxGamepadManager::anyCheckStatus(int buttonID, FlxInputState state) const {
    for (const auto& pad : slots_)
        if (pad && pad->checkStatus(buttonID, state)) return true;  // a disconnected pad answers false
    return false;
}

std::optional<double> FlxGamepadManager::earliestIn(int buttonID, FlxInputState state) const {
    std::optional<double> earliest;
    for (const auto& pad : slots_) {
        if (!pad || !pad->checkStatus(buttonID, state)) continue;
        // Pads without a stamp are passed over: with stamps 120, none and 95 the result is 95.
        if (const auto atMs = pad->changedAtMs(buttonID); atMs && (!earliest || *atMs < *earliest)) earliest = atMs;
    }
    return earliest;
}

bool FlxGamepadManager::anyJustPressed(int buttonID) const {
    return anyCheckStatus(buttonID, FlxInputState::JUST_PRESSED);
}

bool FlxGamepadManager::anyPressed(int buttonID) const { return anyCheckStatus(buttonID, FlxInputState::PRESSED); }

// Takes the lowest free id. With 0 and 2 connected and 1 disconnected it returns 1; with 0 to 2
// all connected it grows the slots to four and returns 3.
int FlxGamepadManager::connect() {
    int id = 0;
    while (find(id)) ++id;
    if (id >= static_cast<int>(slots_.size())) slots_.resize(id + 1);
    // A new object replaces the old one, so a holder of the earlier pointer keeps a disconnected
    // pad and does not see the newcomer's input.
    slots_[id] = std::make_shared<FlxGamepad>(id);
    return id;
}

void FlxGamepadManager::disconnect(int id) {
    auto pad = find(id);
    if (!pad) return;
    pad->reset();
    pad->connected = false;
}

void FlxGamepadManager::markActive(int id) { lastActive_ = find(id); }

void FlxGamepadManager::setButton(int id, int buttonID, bool down, std::optional<double> atMs) {
    if (auto pad = find(id)) {
        pad->setButton(buttonID, down, atMs);
        // A release counts as activity as well as a press.
        markActive(id);
    }
}

void FlxGamepadManager::setAxis(int id, FlxGamepadAxis axis, double value, std::optional<double> atMs) {
    if (auto pad = find(id)) {
        pad->setAxis(axis, value, atMs);
        // The axis value is stored either way. A travel of 0.3 claims lastActive without reaching
        // the 0.5 that counts as a press.
        if (std::abs(value) > ACTIVITY_DEADZONE) markActive(id);
    }
}

void FlxGamepadManager::update() {
    for (const auto& pad : slots_)
        if (pad && pad->connected) pad->update();
}

void FlxGamepadManager::reset() {
    // Pads may be held outside the manager, so they are marked disconnected before the slots let
    // go of them.
    for (const auto& pad : getActiveGamepads()) {
        pad->reset();
        pad->connected = false;
    }
    slots_.clear();
    lastActive_.reset();
}
