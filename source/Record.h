// Reading members of dynamic records (chart, replay and save data) by name: a member that is
// missing, or a record that is not an object, reads as null.
#pragma once

#include <string_view>

#include "reflect/Value.h"

class Record {
public:
    static const Value& get(const Value& record, std::string_view key);
    static const Value& at(const Value& list, std::size_t index);  // null past the end or off an array
    // Typed reads with the conversions of dynamic values (null -> 0 / false / "null").
    static double getFloat(const Value& record, std::string_view key) { return Dyn::toFloat(get(record, key)); }
    static int getInt(const Value& record, std::string_view key) { return Dyn::toInt(get(record, key)); }
    static bool getBool(const Value& record, std::string_view key) { return Dyn::toBool(get(record, key)); }
};
