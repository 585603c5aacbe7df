// The song's script host. This host runs no script yet: calls do nothing and every variable reads
// as nil (null), so the gameplay screen's script exchange runs with its defaults.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "reflect/Value.h"

class ModchartState {
public:
    static std::shared_ptr<ModchartState> createModchartState();

    void setVar(const std::string& name, const Value& value);
    Value getVar(const std::string& name, const std::string& type);  // null when the global is nil
    void executeState(const std::string& name, const std::vector<Value>& args);
    void die();
};
