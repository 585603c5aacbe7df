// Property tables with fall-through to the base class.
#include "reflect/ClassInfo.h"

// Holds one class's members by name and links to its base table by plain pointer, so a base table
// must outlive those derived from it. Field and method lookups walk that chain and the nearest
// entry wins; statics and the factory are not inherited.
ClassInfo::ClassInfo(std::string name, const ClassInfo* base, InstanceCheck isInstance, const std::type_info& cppType)
    : name_(std::move(name)), base_(base), isInstance_(std::move(isInstance)), cppType_(&cppType) {}

int ClassInfo::depth() const { return base_ ? base_->depth() + 1 : 0; }

bool ClassInfo::isSubclassOf(const ClassInfo& other) const {
    for (const ClassInfo* c = this; c; c = c->base_)
        if (c == &other) return true;
    return false;
}

void ClassInfo::addField(const std::string& name, Field field) {
    // Adding a name again replaces its entry but keeps its first position in the order.
    if (!fields_.count(name)) order_.push_back(name);
    fields_[name] = std::move(field);
}

void ClassInfo::addMethod(const std::string& name, Method method) { methods_[name] = std::move(method); }

void ClassInfo::addStatic(const std::string& name, StaticField field) { statics_[name] = std::move(field); }

template <class Entry>
const Entry* ClassInfo::findInChain(std::map<std::string, Entry> ClassInfo::*table, const std::string& name) const {
    // The member pointer selects which map to search, so fields and methods share this walk.
    for (const ClassInfo* c = this; c; c = c->base_) {
        const auto& entries = c->*table;
        const auto it = entries.find(name);
        if (it != entries.end()) return &it->second;
    }
    return nullptr;
}

const ClassInfo::Field* ClassInfo::findField(const std::string& name) const {
    return findInChain(&ClassInfo::fields_, name);
}

const ClassInfo::Method* ClassInfo::findMethod(const std::string& name) const {
    return findInChain(&ClassInfo::methods_, name);
}

const ClassInfo::StaticField* ClassInfo::findStatic(const std::string& name) const {
    const auto it = statics_.find(name);  // statics belong to their own class only
    return it == statics_.end() ? nullptr : &it->second;
}

// An empty function counts as no factory.
const ClassInfo::Factory* ClassInfo::factory() const { return factory_ ? &factory_ : nullptr; }

std::vector<std::string> ClassInfo::fieldNames() const {
    std::vector<std::string> names = base_ ? base_->fieldNames() : std::vector<std::string>{};
    // An overridden field keeps its base position and is listed once: base x, y and derived y, z
    // give x, y, z.
    for (const auto& name : order_)
        if (!base_ || !base_->findField(name)) names.push_back(name);
    return names;
}
