// FlxPoint fields as property-table values: read as {"x": .., "y": ..}; written from such an object
// (a missing member keeps its coordinate).
#pragma once

#include "math/FlxPoint.h"
#include "reflect/Dynamic.h"

namespace ReflectPoint {
inline Value toValue(const FlxPoint& p) { return Value{{"x", p.x}, {"y", p.y}}; }

inline void assign(FlxPoint& p, const Dynamic& v) {
    const Value& value = v.value();
    if (!value.is_object()) return;
    p.set(Dyn::toFloat(value.value("x", Value(p.x))), Dyn::toFloat(value.value("y", Value(p.y))));
}

// Registers a point member with getter and both setters.
template <class T, class Builder>
void field(Builder& builder, const char* name, FlxPoint T::*member) {
    auto set = [member](T& o, const Dynamic& v) { assign(o.*member, v); };
    builder.field(name, [member](T& o) { return toValue(o.*member); }, set, set);
}
}  // namespace ReflectPoint
