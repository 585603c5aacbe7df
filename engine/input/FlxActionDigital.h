// A named digital action: true this update when any of its inputs is in its trigger state.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "input/FlxActionInput.h"
#include "input/FlxInputState.h"

class FlxActionDigital {
public:
    using Callback = std::function<void(FlxActionDigital&)>;

    explicit FlxActionDigital(std::string name = "", Callback callback = nullptr)
        : name(std::move(name)), callback(std::move(callback)) {}
    virtual ~FlxActionDigital() = default;

    std::string name;
    Callback callback;  // run by update() when check() is true
    std::vector<std::shared_ptr<FlxActionInput>> inputs;

    FlxActionDigital& add(std::shared_ptr<FlxActionInput> input);  // null is ignored
    FlxActionDigital& addKey(int key, FlxInputState trigger);
    FlxActionDigital& addGamepad(int button, FlxInputState trigger, int gamepadID = -1);
    // Takes the input out of the list (every occurrence); destroy also calls its destroy().
    void remove(const std::shared_ptr<FlxActionInput>& input, bool destroy = true);
    void removeAll(bool destroy = true);

    bool check() const;     // evaluated against this update's key/button states
    // The earliest moment one of its triggered inputs reached its state (MonotonicClock ms), among
    // those whose device stamped it.
    std::optional<double> triggeredAtMs() const;
    virtual void update();  // runs the callback when check() is true
};
