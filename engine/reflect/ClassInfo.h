// Property tables: each reflected class lists its fields by name (getter, accessor setter, raw setter),
// its methods as bound functions, its statics and an optional factory. Lookups fall through to the base.
// Tables are filled on the main thread before use (usually by a static registrar in the class's .cpp).
#pragma once

#include "reflect/Dynamic.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

class FlxBasic;

class ClassInfo {
public:
    using Getter = std::function<Dynamic(FlxBasic& object)>;
    using Setter = std::function<void(FlxBasic& object, const Dynamic& value)>;
    using Method = std::function<Dynamic(FlxBasic& object, const std::vector<Dynamic>& args)>;
    using StaticGetter = std::function<Dynamic()>;
    using StaticSetter = std::function<void(const Dynamic& value)>;
    using Factory = std::function<std::shared_ptr<FlxBasic>(const std::vector<Dynamic>& args)>;
    using InstanceCheck = std::function<bool(const FlxBasic& object)>;

    struct Field {
        Getter get;
        Setter set;     // runs the class's setter (clamps, side effects); empty for read-only fields
        Setter setRaw;  // stores the value only; falls back to set when empty
    };
    struct StaticField {
        StaticGetter get;
        StaticSetter set;
    };

    ClassInfo(std::string name, const ClassInfo* base, InstanceCheck isInstance, const std::type_info& cppType);

    const std::string& name() const { return name_; }
    const ClassInfo* base() const { return base_; }
    int depth() const;  // 0 for a root class
    bool isInstance(const FlxBasic& object) const { return isInstance_(object); }
    const std::type_info& cppType() const { return *cppType_; }
    // True for this class and every class derived from it.
    bool isSubclassOf(const ClassInfo& other) const;

    void addField(const std::string& name, Field field);
    void addMethod(const std::string& name, Method method);
    void addStatic(const std::string& name, StaticField field);
    void setFactory(Factory factory) { factory_ = std::move(factory); }

    // Own table first, then the bases'; nullptr when unknown.
    const Field* findField(const std::string& name) const;
    const Method* findMethod(const std::string& name) const;
    const StaticField* findStatic(const std::string& name) const;
    const Factory* factory() const;
    // Field names, bases first, each table in declaration order.
    std::vector<std::string> fieldNames() const;

private:
    // The entry in this class's table or the nearest base's; nullptr when none has it.
    template <class Entry>
    const Entry* findInChain(std::map<std::string, Entry> ClassInfo::*table, const std::string& name) const;

    std::string name_;
    const ClassInfo* base_;
    InstanceCheck isInstance_;
    const std::type_info* cppType_;
    std::vector<std::string> order_;
    std::map<std::string, Field> fields_;
    std::map<std::string, Method> methods_;
    std::map<std::string, StaticField> statics_;
    Factory factory_;
};
