// Two-way table of code names shared by FlxKey and FlxGamepadInputID.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

class NameTable {
public:
    explicit NameTable(const std::vector<std::pair<int, std::string>>& entries);

    int fromString(const std::string& name) const;  // upper-cased lookup; -1 when unknown
    const std::map<int, std::string>& byCode() const { return byCode_; }
    std::string nameOf(int code) const;  // "" when unknown

private:
    std::map<int, std::string> byCode_;
    std::map<std::string, int> byName_;
};
