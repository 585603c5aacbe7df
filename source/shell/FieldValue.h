// Typed reads and writes of a field by name: how a field of each C++ type shows as a Dynamic, and
// how a Dynamic written by name (from a script) becomes that type. A write that cannot be made is
// refused with a message, and the field keeps its value; nothing written can break the screen.
#pragma once

#include <array>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "core/FlxBasic.h"
#include "reflect/Boxed.h"
#include "reflect/Dynamic.h"

namespace FieldValue {

// The message of a refused write; nullopt when the value was written.
using Refusal = std::optional<std::string>;

// Numbers a field takes: finite and within ±maxMagnitude. No value of the screen is near it, and
// arithmetic on anything larger (an Int counter raised past 2^31, a position cast to pixels) overflows.
constexpr double maxMagnitude = 1e9;

// ---- Plain values ----
// Int: the integer part of a number, 1 or 0 for a truth value, a text's leading number.
Refusal assign(const std::string& name, const Dynamic& value, int& slot);
// Float: the number (a truth value as 1 or 0, a text's leading number).
Refusal assign(const std::string& name, const Dynamic& value, double& slot);
// Bool: true when the integer part of the number is not 0 (a truth value as itself).
Refusal assign(const std::string& name, const Dynamic& value, bool& slot);
// String: the value's text form.
Refusal assign(const std::string& name, const Dynamic& value, std::string& slot);
// Arrays of plain values: an Array, each entry made into the element's kind.
Refusal assign(const std::string& name, const Dynamic& value, std::vector<std::string>& slot);
Refusal assign(const std::string& name, const Dynamic& value, std::vector<double>& slot);

// The Array entries of a value; nullopt when it is no Array (an empty List counts as an empty Array).
std::optional<std::vector<Value>> entries(const Dynamic& value);
Refusal refused(const std::string& name, const std::string& wanted);

// Fixed-length arrays (lanes, the rainbow): an Array of exactly N entries.
template <class X, std::size_t N>
Refusal assign(const std::string& name, const Dynamic& value, std::array<X, N>& slot) {
    const auto list = entries(value);
    if (!list || list->size() != N) return refused(name, "an array of " + std::to_string(N) + " entries");
    std::array<X, N> converted{};
    for (std::size_t i = 0; i < N; ++i)
        if (auto refusal = assign(name, Dynamic((*list)[i]), converted[i])) return refusal;
    slot = converted;
    return std::nullopt;
}

// ---- Objects ----
// An engine object field takes an instance of its class; a plain class's field a boxed instance.
// Anything else, null included, is refused: a scene object never becomes null by a write.
template <class T>
std::shared_ptr<T> instanceOf(const Dynamic& value) {
    if constexpr (std::is_base_of_v<FlxBasic, T>) return value.objectAs<T>();
    else if (const auto box = value.objectAs<Boxed<T>>()) return box->object;
    else return nullptr;
}

template <class T>
Refusal assign(const std::string& name, const Dynamic& value, std::shared_ptr<T>& slot) {
    auto object = instanceOf<T>(value);
    if (!object) return refused(name, "an instance of its class");
    slot = std::move(object);
    return std::nullopt;
}

// Arrays of objects: a List (or an empty Array) of instances of the element's class.
template <class Container>
Refusal assignObjects(const std::string& name, const Dynamic& value, Container& slot) {
    using T = typename Container::value_type::element_type;
    Container converted;
    if (value.kind() == Dynamic::Kind::List) {
        for (const Dynamic& entry : value.list()) {
            auto object = instanceOf<T>(entry);
            if (!object) return refused(name, "a list of instances of its element class");
            converted.push_back(std::move(object));
        }
    } else if (const auto list = entries(value); !list || !list->empty()) {
        return refused(name, "a list of instances of its element class");
    }
    slot = std::move(converted);
    return std::nullopt;
}
template <class T>
Refusal assign(const std::string& name, const Dynamic& value, std::vector<std::shared_ptr<T>>& slot) {
    return assignObjects(name, value, slot);
}
template <class T>
Refusal assign(const std::string& name, const Dynamic& value, std::deque<std::shared_ptr<T>>& slot) {
    return assignObjects(name, value, slot);
}

// ---- Reads ----
template <class T>
Dynamic object(const std::shared_ptr<T>& value) {
    if constexpr (std::is_base_of_v<FlxBasic, T>) return Dynamic(std::static_pointer_cast<FlxBasic>(value));
    else return boxed(value);
}

template <class X>
Dynamic read(const X& value) {
    if constexpr (std::is_same_v<X, int> || std::is_same_v<X, double> || std::is_same_v<X, bool> ||
                  std::is_same_v<X, std::string>)
        return Dynamic(value);
    else if constexpr (requires { typename X::element_type; }) return object(value);
    else if constexpr (requires { object(*value.begin()); }) {
        std::vector<Dynamic> list;
        for (const auto& entry : value) list.push_back(object(entry));
        return Dynamic(std::move(list));
    } else {
        Value list = Value::array();
        for (const auto& entry : value) list.push_back(entry);
        return Dynamic(std::move(list));
    }
}

}  // namespace FieldValue
