// A class's fields by name, in declaration order: each reads as a Dynamic and takes a typed write
// (FieldValue), which may be refused with a message. The table can also fill the class's table in
// the engine's registry, so bars, tweens and other engine code reach the same fields by name.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/Trace.h"
#include "reflect/ClassRegistry.h"
#include "shell/FieldValue.h"

template <class T>
class FieldTable {
public:
    using Getter = std::function<Dynamic(T&)>;
    using Setter = std::function<FieldValue::Refusal(T&, const Dynamic&)>;
    struct Entry {
        std::string name;
        Getter get;
        Setter set;
    };

    // A data member, read and written with the conversions of its type.
    template <class X>
    FieldTable& member(const std::string& name, X T::*ptr) {
        return field(name, [ptr](T& o) { return FieldValue::read(o.*ptr); },
                     [ptr, name](T& o, const Dynamic& v) { return FieldValue::assign(name, v, o.*ptr); });
    }
    FieldTable& field(const std::string& name, Getter get, Setter set) {
        entries_.push_back({name, std::move(get), std::move(set)});
        return *this;
    }

    const Entry* find(const std::string& name) const {
        for (const Entry& entry : entries_)
            if (entry.name == name) return &entry;
        return nullptr;
    }
    const std::vector<Entry>& entries() const { return entries_; }
    std::vector<std::string> names() const {
        std::vector<std::string> all;
        for (const Entry& entry : entries_) all.push_back(entry.name);
        return all;
    }

    // Adds every field to the registry's table of T; a write refused there is traced.
    void fill(ClassRegistry::Builder<T> builder) const {
        for (const Entry& entry : entries_) {
            builder.field(entry.name, entry.get, [set = entry.set](T& o, const Dynamic& v) {
                if (auto refusal = set(o, v)) trace(*refusal);
            });
        }
    }

private:
    std::vector<Entry> entries_;
};
