// Named numeric properties that tweens write through, per object class. The engine's drawable
// classes are registered here in one place; others may define more (most recent definition wins).
#pragma once

#include <functional>
#include <optional>
#include <string>

class FlxBasic;

struct TweenProperty {
    std::function<double()> get;
    std::function<void(double)> set;
};

class TweenProperties {
public:
    using Getter = std::function<std::optional<double>(FlxBasic&)>;  // nullopt: not this class
    using Setter = std::function<bool(FlxBasic&, double)>;           // false: not this class

    // Defines property `name` for every object that is a T.
    template <class T, class Get, class Set>
    static void define(const std::string& name, Get get, Set set) {
        defineRaw(name, getterFor<T>(get), setterFor<T>(set));
    }
    static void defineRaw(const std::string& name, Getter get, Setter set);

    template <class T, class Get>
    static Getter getterFor(Get get) {
        return [get](FlxBasic& o) -> std::optional<double> {
            if (auto* t = dynamic_cast<T*>(&o)) return static_cast<double>(get(*t));
            return std::nullopt;
        };
    }
    template <class T, class Set>
    static Setter setterFor(Set set) {
        return [set](FlxBasic& o, double v) {
            auto* t = dynamic_cast<T*>(&o);
            if (t) set(*t, v);
            return t != nullptr;
        };
    }

    // Accessors bound to `target` (which must outlive them), or nullopt when it has no such property.
    static std::optional<TweenProperty> find(FlxBasic& target, const std::string& name);
};
