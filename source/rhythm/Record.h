// Reading members of dynamic records (chart, replay and save data) by name: a member that is
// missing, or a record that is not an object, reads as null.
#pragma once

#include <string_view>

#include "reflect/Value.h"

class Record {
public:
    static const Value& get(const Value& record, std::string_view key);
    static const Value& at(const Value& list, std::size_t index);  // null past the end or off an array
    // Typed reads with the conversions of dynamic values (null -> 0 / "null").
    static double getFloat(const Value& record, std::string_view key) { return Dyn::toFloat(get(record, key)); }
    static int getInt(const Value& record, std::string_view key) { return Dyn::toInt(get(record, key)); }
    // A boolean member is true only when it holds JSON true: false, "false", "true", 1, null and a missing
    // member are all false, the default of every boolean member of the records read here.
    static bool getBool(const Value& record, std::string_view key) {
        const Value& v = get(record, key);
        return v.is_boolean() && v.get<bool>();
    }
};
