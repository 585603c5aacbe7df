// A plain object (one with no engine base class, such as a StepMania chart record) as reflection and
// scripts see it: an engine object holding it, whose class table is registered under the plain
// class's own name with ClassRegistry::definePlain<T>(name).
#pragma once

#include "core/FlxBasic.h"
#include "reflect/Dynamic.h"

#include <memory>
#include <utility>

template <class T>
class Boxed : public FlxBasic {
public:
    explicit Boxed(std::shared_ptr<T> held) : object(std::move(held)) {}
    const std::shared_ptr<T> object;  // never null
};

// The object as a Dynamic: null for null, else a box of it.
template <class T>
Dynamic boxed(std::shared_ptr<T> object) {
    if (!object) return Dynamic();
    return Dynamic(std::static_pointer_cast<FlxBasic>(std::make_shared<Boxed<T>>(std::move(object))));
}
