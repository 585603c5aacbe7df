// A named set of actions updated together.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "input/FlxActionAnalog.h"
#include "input/FlxActionDigital.h"

class FlxActionSet {
public:
    explicit FlxActionSet(std::string name = "", std::vector<std::shared_ptr<FlxActionDigital>> digitalActions = {},
                          std::vector<std::shared_ptr<FlxActionAnalog>> analogActions = {})
        : name(std::move(name)), digitalActions(std::move(digitalActions)), analogActions(std::move(analogActions)) {}
    virtual ~FlxActionSet() = default;

    std::string name;
    std::vector<std::shared_ptr<FlxActionDigital>> digitalActions;
    std::vector<std::shared_ptr<FlxActionAnalog>> analogActions;
    bool active = true;  // false: update() does nothing

    bool add(std::shared_ptr<FlxActionDigital> action);  // false when null or already present
    bool add(std::shared_ptr<FlxActionAnalog> action);
    virtual void update();  // every action's update (callbacks), when active
};
