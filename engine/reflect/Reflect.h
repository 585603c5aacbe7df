// Reading and writing fields by name on engine objects (through their property tables), on classes'
// statics, and on dynamic records. Unknown names read null; writing one returns false.
#pragma once

#include "reflect/ClassInfo.h"
#include "reflect/Dynamic.h"

#include <memory>
#include <string>
#include <vector>

struct Reflect {
    // Through the accessors (setters run their clamps and side effects).
    static Dynamic getProperty(const std::shared_ptr<FlxBasic>& object, const std::string& name);
    static bool setProperty(const std::shared_ptr<FlxBasic>& object, const std::string& name, const Dynamic& value);
    // Raw: the value is stored and no setter runs.
    static Dynamic field(const std::shared_ptr<FlxBasic>& object, const std::string& name);
    static bool setField(const std::shared_ptr<FlxBasic>& object, const std::string& name, const Dynamic& value);
    // Field names in declaration order, bases first.
    static std::vector<std::string> fields(const std::shared_ptr<FlxBasic>& object);
    static bool hasField(const std::shared_ptr<FlxBasic>& object, const std::string& name);
    // A method as a bound function value (null when unknown).
    static Dynamic method(const std::shared_ptr<FlxBasic>& object, const std::string& name);
    // Calls a function value (null when it is none).
    static Dynamic callMethod(const std::shared_ptr<FlxBasic>& object, const Dynamic& function,
                              const std::vector<Dynamic>& args);

    // Statics of a class.
    static Dynamic getProperty(const ClassInfo& cls, const std::string& name);
    static bool setProperty(const ClassInfo& cls, const std::string& name, const Dynamic& value);

    // Members of a dynamic record (a missing member or a non-object reads null; setField makes null an object).
    static Value field(const Value& record, const std::string& name);
    static bool setField(Value& record, const std::string& name, Value value);
    static std::vector<std::string> fields(const Value& record);
    static bool hasField(const Value& record, const std::string& name);
    static bool deleteField(Value& record, const std::string& name);
};
