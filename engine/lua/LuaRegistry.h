// The process-wide table of host functions that scripts call by name. Registering a name replaces
// any earlier function of that name; every Lua state reaches the table through one dispatcher.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "reflect/Dynamic.h"

// Thrown by a host function to end the calling script function with a Lua error of that text.
class LuaError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct LuaRegistry {
    // Receives exactly `parameters` arguments: missing ones are null, extra ones dropped. A null
    // result returns nothing to the script.
    using HostFunction = std::function<Dynamic(const std::vector<Dynamic>& args)>;
    struct Entry {
        int parameters = 0;
        HostFunction function;
    };

    static constexpr int maxArguments = 5;  // a call with more raises "> 5 arguments is not supported"

    static void set(const std::string& name, int parameters, HostFunction function);
    static const Entry* find(const std::string& name);  // null when nothing is registered
};
