// All reflected classes by name, and the typed builder that registers one:
//   ClassRegistry::define<FlxSprite>("FlxSprite", "FlxObject")
//       .member("flipX", &FlxSprite::flipX)
//       .field("alpha", [](FlxSprite& s) { return Dynamic(s.alpha); },
//              [](FlxSprite& s, const Dynamic& v) { s.setAlpha(v.toFloat()); });
// "FlxBasic" is always registered (ID, active, visible, alive, exists).
#pragma once

#include "core/FlxBasic.h"
#include "reflect/ClassInfo.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace ReflectConvert {
// A Dynamic read as a plain field type.
template <class X>
X from(const Dynamic& v) {
    if constexpr (std::is_same_v<X, bool>) return v.toBool();
    else if constexpr (std::is_integral_v<X>) return static_cast<X>(v.toInt());
    else if constexpr (std::is_floating_point_v<X>) return static_cast<X>(v.toFloat());
    else if constexpr (std::is_same_v<X, std::string>) return v.isNull() ? std::string() : v.toString();
    else if constexpr (std::is_same_v<X, Value>) return v.value();
    else if constexpr (std::is_same_v<X, Dynamic>) return v;
    else if constexpr (std::is_same_v<X, std::vector<std::string>>) {
        std::vector<std::string> texts;  // the text entries of an Array; anything else gives none
        if (v.value().is_array())
            for (const Value& entry : v.value()) texts.push_back(Dyn::toString(entry));
        return texts;
    } else return v.template objectAs<typename X::element_type>();  // shared_ptr to an engine class
}
template <class X>
Dynamic to(const X& x) {
    if constexpr (std::is_same_v<X, bool> || std::is_same_v<X, std::string> || std::is_same_v<X, Value> ||
                  std::is_same_v<X, Dynamic>)
        return Dynamic(x);
    else if constexpr (std::is_same_v<X, std::vector<std::string>>) return Dynamic(Value(x));
    else if constexpr (std::is_integral_v<X>) return Dynamic(static_cast<int>(x));
    else if constexpr (std::is_floating_point_v<X>) return Dynamic(static_cast<double>(x));
    else return Dynamic(x);  // shared_ptr to an engine class
}
}  // namespace ReflectConvert

struct ClassRegistry {
    static ClassInfo* byName(const std::string& name);
    // The most derived registered class the object is an instance of (FlxBasic at least).
    static const ClassInfo* forObject(const FlxBasic& object);
    static ClassInfo& add(std::unique_ptr<ClassInfo> info);

    template <class T>
    class Builder {
    public:
        explicit Builder(ClassInfo& info) : info_(info) {}

        // A plain data member: getter reads it, both setters assign it.
        template <class X>
        Builder& member(const std::string& name, X T::*ptr) {
            ClassInfo::Setter assign = [ptr](FlxBasic& o, const Dynamic& v) {
                static_cast<T&>(o).*ptr = ReflectConvert::from<X>(v);
            };
            info_.addField(name, {[ptr](FlxBasic& o) { return ReflectConvert::to(static_cast<T&>(o).*ptr); }, assign,
                                  assign});
            return *this;
        }
        // A field with its own getter, accessor setter and (optional) raw setter; no setter: read-only.
        template <class G, class S = std::nullptr_t, class R = std::nullptr_t>
        Builder& field(const std::string& name, G getter, S setter = nullptr, R rawSetter = nullptr) {
            ClassInfo::Field f;
            f.get = [getter](FlxBasic& o) { return ReflectConvert::to(getter(static_cast<T&>(o))); };
            if constexpr (!std::is_same_v<S, std::nullptr_t>)
                f.set = [setter](FlxBasic& o, const Dynamic& v) { setter(static_cast<T&>(o), v); };
            if constexpr (!std::is_same_v<R, std::nullptr_t>)
                f.setRaw = [rawSetter](FlxBasic& o, const Dynamic& v) { rawSetter(static_cast<T&>(o), v); };
            info_.addField(name, std::move(f));
            return *this;
        }
        // A method: fn(T&, const std::vector<Dynamic>& args) -> Dynamic.
        template <class F>
        Builder& method(const std::string& name, F fn) {
            info_.addMethod(name, [fn](FlxBasic& o, const std::vector<Dynamic>& args) {
                return ReflectConvert::to(fn(static_cast<T&>(o), args));
            });
            return *this;
        }
        Builder& staticField(const std::string& name, ClassInfo::StaticGetter get, ClassInfo::StaticSetter set = {}) {
            info_.addStatic(name, {std::move(get), std::move(set)});
            return *this;
        }
        // fn(const std::vector<Dynamic>& args) -> std::shared_ptr<T>, taking parameterCount arguments: a caller
        // passing fewer has the missing ones filled with null, so fn may read args[0 .. parameterCount-1].
        template <class F>
        Builder& factory(F fn, std::size_t parameterCount = 0) {
            info_.setFactory([fn, parameterCount](const std::vector<Dynamic>& args) -> std::shared_ptr<FlxBasic> {
                if (args.size() >= parameterCount) return fn(args);
                std::vector<Dynamic> padded = args;
                padded.resize(parameterCount);
                return fn(padded);
            });
            return *this;
        }
        ClassInfo& info() { return info_; }

    private:
        ClassInfo& info_;
    };

    // Registers T under name with the named base (which must be registered first; "" for none).
    // Defining a name again returns its existing table. A plain class T (no engine base) is registered
    // as define<Boxed<T>>(name, ""): a root class whose fields read through the box (reflect/Boxed.h).
    template <class T>
    static Builder<T> define(const std::string& name, const std::string& baseName = "FlxBasic") {
        if (ClassInfo* existing = byName(name)) return Builder<T>(*existing);
        const ClassInfo* base = baseName.empty() ? nullptr : byName(baseName);
        auto check = [](const FlxBasic& o) { return dynamic_cast<const T*>(&o) != nullptr; };
        return Builder<T>(add(std::make_unique<ClassInfo>(name, base, check, typeid(T))));
    }
};
