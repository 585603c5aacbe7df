// Two-way table of code names shared by FlxKey and FlxGamepadInputID.
#include "input/NameTable.h"

#include <cctype>

// The first entry wins in either map: with two names for one code, both names resolve to that
// code, but nameOf gives the one listed first.
NameTable::NameTable(const std::vector<std::pair<int, std::string>>& entries) {
    for (const auto& [code, name] : entries) {
        byCode_.emplace(code, name);
        byName_.emplace(name, code);
    }
}

int NameTable::fromString(const std::string& name) const {
    // Only the query is upper-cased, so an entry is reachable only if its name holds no lower-case
    // letters.
    std::string upper = name;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    auto it = byName_.find(upper);
    return it == byName_.end() ? -1 : it->second;
}

std::string NameTable::nameOf(int code) const {
    auto it = byCode_.find(code);
    return it == byCode_.end() ? std::string() : it->second;
}
