// The base of every full screen: a transitionable state that receives widget events by name.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/FlxTransitionableState.h"

class FlxUIState : public FlxTransitionableState {
public:
    using FlxTransitionableState::FlxTransitionableState;

    // Widget events ("click_check_box", "change_numeric_stepper"); nothing by default.
    virtual void getEvent(const std::string& name, const std::shared_ptr<FlxBasic>& sender,
                          const nlohmann::ordered_json& data, const std::vector<nlohmann::ordered_json>& params = {});
};
