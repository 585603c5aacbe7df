// Class names and construction; falls back to the demangled C++ name for unregistered classes.
#include "reflect/Type.h"

#include "core/FlxBasic.h"
#include "reflect/ClassRegistry.h"

#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

namespace {
std::string demangled(const std::type_info& type) {
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && name ? name : type.name();
    std::free(name);
    return out;
}
}  // namespace

std::string Type::getClassName(const FlxBasic& object) {
    // The table's name when this exact type is registered; otherwise the C++ name (game classes are global,
    // so that is their class name too).
    const ClassInfo* info = ClassRegistry::forObject(object);
    if (info && info->cppType() == typeid(object)) return info->name();
    return demangled(typeid(object));
}

const ClassInfo* Type::getClass(const FlxBasic& object) { return ClassRegistry::forObject(object); }

ClassInfo* Type::resolveClass(const std::string& name) { return ClassRegistry::byName(name); }

std::shared_ptr<FlxBasic> Type::createInstance(const ClassInfo& cls, const std::vector<Dynamic>& args) {
    const auto* factory = cls.factory();
    return factory ? (*factory)(args) : nullptr;
}

bool Type::isOfType(const FlxBasic& object, const ClassInfo& cls) { return cls.isInstance(object); }
