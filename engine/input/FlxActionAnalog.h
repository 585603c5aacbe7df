// A named analog action (stick or trigger values); the game declares none, the set keeps the slot.
#pragma once

#include <string>

class FlxActionAnalog {
public:
    explicit FlxActionAnalog(std::string name = "") : name(std::move(name)) {}
    virtual ~FlxActionAnalog() = default;

    std::string name;
    double x = 0, y = 0;
    virtual void update() {}
};
