// The host functions scripts can call, in their registration order: each family of functions adds
// its names here, and the table passes each to the Lua layer's registry (a later name replaces an
// earlier one of the same name there, as setRenderedNoteScale's second entry does).
#pragma once

#include <string>
#include <vector>

#include "lua/LuaRegistry.h"

class HostTable {
public:
    struct Entry {
        std::string name;
        int parameters;
    };
    using Args = std::vector<Dynamic>;

    void add(const std::string& name, int parameters, LuaRegistry::HostFunction function);
    // A host function from a body that returns nothing to the script.
    template <class F>
    static LuaRegistry::HostFunction action(F body) {
        return [body](const Args& args) {
            body(args);
            return Dynamic();
        };
    }
    const std::vector<Entry>& entries() const { return entries_; }

    // Every family's functions, registered once per process.
    static const HostTable& all();

private:
    std::vector<Entry> entries_;
};
