// Field access by name through the class tables.
#include "reflect/Reflect.h"

#include "reflect/ClassRegistry.h"

namespace {
// Engine objects are served by finding the table of their most derived registered class and
// running the getter, setter or method stored there; class statics and plain records have their
// own overloads further down. A null object finds no field, so reads give null and writes give
// false without touching it. The lookup is repeated on each access and nothing is cached here.
const ClassInfo::Field* findField(const std::shared_ptr<FlxBasic>& object, const std::string& name) {
    if (!object) return nullptr;
    const ClassInfo* info = ClassRegistry::forObject(*object);
    return info ? info->findField(name) : nullptr;
}
}  // namespace

Dynamic Reflect::getProperty(const std::shared_ptr<FlxBasic>& object, const std::string& name) {
    const auto* f = findField(object, name);
    // A field hides a method of the same name. When neither exists, method() supplies the null
    // result.
    if (f) return f->get(*object);
    return method(object, name);
}

bool Reflect::setProperty(const std::shared_ptr<FlxBasic>& object, const std::string& name, const Dynamic& value) {
    const auto* f = findField(object, name);
    // A field without a setter is read-only and is reported like an unknown name.
    if (!f || !f->set) return false;
    f->set(*object, value);
    return true;
}

Dynamic Reflect::field(const std::shared_ptr<FlxBasic>& object, const std::string& name) {
    return getProperty(object, name);  // fields have one getter: reads never run side effects
}

bool Reflect::setField(const std::shared_ptr<FlxBasic>& object, const std::string& name, const Dynamic& value) {
    const auto* f = findField(object, name);
    if (!f) return false;
    // The raw setter is optional. A field that has none is written through its accessor setter, so
    // side effects do run for it.
    const auto& setter = f->setRaw ? f->setRaw : f->set;
    if (!setter) return false;
    setter(*object, value);
    return true;
}

std::vector<std::string> Reflect::fields(const std::shared_ptr<FlxBasic>& object) {
    if (!object) return {};
    const ClassInfo* info = ClassRegistry::forObject(*object);
    return info ? info->fieldNames() : std::vector<std::string>{};
}

bool Reflect::hasField(const std::shared_ptr<FlxBasic>& object, const std::string& name) {
    // Looks at fields alone: a method name gives false here although getProperty returns a
    // function for it.
    return findField(object, name) != nullptr;
}

Dynamic Reflect::method(const std::shared_ptr<FlxBasic>& object, const std::string& name) {
    if (!object) return {};
    const ClassInfo* info = ClassRegistry::forObject(*object);
    const ClassInfo::Method* m = info ? info->findMethod(name) : nullptr;
    if (!m) return {};
    std::weak_ptr<FlxBasic> target = object;  // a stored function must not keep the object alive
    ClassInfo::Method bound = *m;
    return Dynamic(Dynamic::Function([target, bound](const std::vector<Dynamic>& args) {
        // The locked pointer keeps the object alive until the call returns, even if the method
        // drops the last other reference. Once the object is gone the call gives null.
        const auto self = target.lock();
        return self ? bound(*self, args) : Dynamic();
    }));
}

// The object is ignored because a function from method() already carries its target.
Dynamic Reflect::callMethod(const std::shared_ptr<FlxBasic>&, const Dynamic& function, const std::vector<Dynamic>& args) {
    return function.call(args);
}

Dynamic Reflect::getProperty(const ClassInfo& cls, const std::string& name) {
    const auto* s = cls.findStatic(name);
    return s && s->get ? s->get() : Dynamic();
}

bool Reflect::setProperty(const ClassInfo& cls, const std::string& name, const Dynamic& value) {
    const auto* s = cls.findStatic(name);
    if (!s || !s->set) return false;
    s->set(value);
    return true;
}

Value Reflect::field(const Value& record, const std::string& name) {
    if (!record.is_object()) return Value();
    const auto it = record.find(name);
    return it == record.end() ? Value() : *it;
}

bool Reflect::setField(Value& record, const std::string& name, Value value) {
    // Null turns into an empty object first, so a record can be built up from nothing. Arrays,
    // numbers and strings are refused and stay unchanged.
    if (record.is_null()) record = Value::object();
    if (!record.is_object()) return false;
    record[name] = std::move(value);
    return true;
}

std::vector<std::string> Reflect::fields(const Value& record) {
    std::vector<std::string> names;
    if (record.is_object())
        for (auto it = record.begin(); it != record.end(); ++it) names.push_back(it.key());
    return names;
}

bool Reflect::hasField(const Value& record, const std::string& name) {
    return record.is_object() && record.contains(name);
}

bool Reflect::deleteField(Value& record, const std::string& name) {
    // erase returns the number of removed members, so deleting a missing name gives false.
    return record.is_object() && record.erase(name) > 0;
}
