// A dynamically typed value as scripts and reflection see it: a Value (null, Bool, Int, Float,
// String, Array, Object), an engine object reference, a list of Dynamics (a list holding engine
// objects, such as a sprite's cameras), or a callable function.
#pragma once

#include "reflect/Value.h"

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

class FlxBasic;

class Dynamic {
public:
    using Function = std::function<Dynamic(const std::vector<Dynamic>& args)>;
    enum class Kind { Null, Bool, Int, Float, String, Array, Object, Instance, List, Function };

    Dynamic() = default;  // null
    Dynamic(Value value) : value_(std::move(value)) {}
    Dynamic(bool b) : value_(b) {}
    Dynamic(int i) : value_(i) {}
    Dynamic(double d) : value_(d) {}
    Dynamic(const char* s) : value_(s ? Value(s) : Value()) {}
    Dynamic(std::string s) : value_(std::move(s)) {}
    Dynamic(std::shared_ptr<FlxBasic> object);
    template <class T, class = std::enable_if_t<std::is_base_of_v<FlxBasic, T> && !std::is_same_v<T, FlxBasic>>>
    Dynamic(std::shared_ptr<T> object) : Dynamic(std::static_pointer_cast<FlxBasic>(std::move(object))) {}
    Dynamic(Function function);
    explicit Dynamic(std::vector<Dynamic> list);

    Kind kind() const;
    bool isNull() const { return kind() == Kind::Null; }

    // The data part (null for object references and functions).
    const Value& value() const { return value_; }
    Value& value() { return value_; }
    const std::shared_ptr<FlxBasic>& object() const { return object_; }
    template <class T>
    std::shared_ptr<T> objectAs() const {
        return std::dynamic_pointer_cast<T>(object_);
    }
    const Function& function() const { return function_; }
    // The entries of a List (empty for every other kind).
    const std::vector<Dynamic>& list() const;

    // Calls a function value; anything else gives null.
    Dynamic call(const std::vector<Dynamic>& args = {}) const;

    // Conversions as Dyn:: does them; an object, list or function reads as true / its class name, its
    // entries' texts in brackets, "<function>".
    int toInt() const { return Dyn::toInt(value_); }
    double toFloat() const { return Dyn::toFloat(value_); }
    bool toBool() const;
    std::string toString() const;

    // Same value, same object, lists with equal entries; functions are never equal.
    bool operator==(const Dynamic& other) const;

private:
    Value value_;
    std::shared_ptr<FlxBasic> object_;
    Function function_;
    std::shared_ptr<const std::vector<Dynamic>> list_;
};
