// The host function table.
#include "lua/LuaRegistry.h"

#include <map>

namespace {
// Entries sit in a function-local static map, built on first use so that static initialisers
// elsewhere can register, and `find`'s pointers survive later insertions.
std::map<std::string, LuaRegistry::Entry>& table() {
    static std::map<std::string, LuaRegistry::Entry> entries;
    return entries;
}
}  // namespace

void LuaRegistry::set(const std::string& name, int parameters, HostFunction function) {
    table()[name] = Entry{parameters, std::move(function)};
}

const LuaRegistry::Entry* LuaRegistry::find(const std::string& name) {
    const auto found = table().find(name);
    return found == table().end() ? nullptr : &found->second;
}
