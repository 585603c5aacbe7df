// Digital action: its inputs and the per-update check.
#include "input/FlxActionDigital.h"

#include <algorithm>

#include "input/FlxActionInputDigitalGamepad.h"
#include "input/FlxActionInputDigitalKeyboard.h"

// Collects key and gamepad inputs in one list and counts the action as triggered when at least one
// of them passes its check. The add methods return the action itself, so calls can be chained.
// Results aren't cached: check() and triggeredAtMs() ask the inputs afresh at each call, and an
// empty list never triggers.
FlxActionDigital& FlxActionDigital::add(std::shared_ptr<FlxActionInput> input) {
    if (input) inputs.push_back(std::move(input));
    return *this;
}

FlxActionDigital& FlxActionDigital::addKey(int key, FlxInputState trigger) {
    return add(std::make_shared<FlxActionInputDigitalKeyboard>(key, trigger));
}

FlxActionDigital& FlxActionDigital::addGamepad(int button, FlxInputState trigger, int gamepadID) {
    return add(std::make_shared<FlxActionInputDigitalGamepad>(button, trigger, gamepadID));
}

void FlxActionDigital::remove(const std::shared_ptr<FlxActionInput>& input, bool destroy) {
    if (!input) return;
    auto keep = input;  // the argument may be a reference into `inputs`
    auto end = std::remove(inputs.begin(), inputs.end(), keep);
    if (end == inputs.end()) return;
    inputs.erase(end, inputs.end());
    if (destroy) keep->destroy();
}

void FlxActionDigital::removeAll(bool destroy) {
    // The list is emptied before any destroy() runs, and the local copy keeps the inputs alive
    // until the loop ends.
    auto removed = std::move(inputs);
    inputs.clear();
    if (destroy)
        for (const auto& input : removed) input->destroy();
}

bool FlxActionDigital::check() const {
    return std::any_of(inputs.begin(), inputs.end(), [](const auto& input) { return input->check(); });
}

std::optional<double> FlxActionDigital::triggeredAtMs() const {
    std::optional<double> earliest;
    for (const auto& input : inputs) {
        if (!input->check()) continue;
        // Triggered inputs without a stamp are passed over: stamps of 120, none and 95 give 95.
        if (const auto atMs = input->triggeredAtMs(); atMs && (!earliest || *atMs < *earliest)) earliest = atMs;
    }
    return earliest;
}

void FlxActionDigital::update() {
    if (callback && check()) callback(*this);
}
