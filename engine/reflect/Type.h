// Class names, class lookup and construction through the class tables.
#pragma once

#include "reflect/ClassInfo.h"

#include <memory>
#include <string>
#include <vector>

class FlxBasic;

struct Type {
    // The most derived registered class's name; an unregistered class gives its C++ type name.
    static std::string getClassName(const FlxBasic& object);
    static const ClassInfo* getClass(const FlxBasic& object);
    static ClassInfo* resolveClass(const std::string& name);
    // True for the class and each of its bases.
    static bool isOfType(const FlxBasic& object, const ClassInfo& cls);
    // A new instance from the class's factory (missing arguments read null); nullptr without a factory.
    static std::shared_ptr<FlxBasic> createInstance(const ClassInfo& cls, const std::vector<Dynamic>& args = {});
};
