// Listeners by event type. An event of type E reaches listeners registered for E, and listeners
// registered for the plain DisplayEvent receive its base part (events not derived from DisplayEvent reach only
// their own kind). Bound-method listeners hold their object weakly and are the same listener for
// the same object and method, so removal is by identity. A listener registered while a state is
// current belongs to it (ListenerOwner) and is dropped once that state is destroyed.
#pragma once

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "flash/DisplayEvent.h"

class FlxBasic;

// The owner given to listeners registered from now on (the game sets the current state).
struct ListenerOwner {
    static void set(const std::shared_ptr<FlxBasic>& owner);
    static std::weak_ptr<FlxBasic> current();
    static bool expired(const std::weak_ptr<FlxBasic>& owner, bool hadOwner);
};

class EventDispatcher {
public:
    virtual ~EventDispatcher() = default;

    // A function listener; the returned id removes it.
    template <class E = DisplayEvent>
    int addEventListener(const std::string& type, std::function<void(const E&)> fn) {
        return addEntry(type, typeid(E), nullptr, {}, [fn](const void* e) { fn(*static_cast<const E*>(e)); });
    }

    // A bound method: obj->method(event). Registering the same (type, obj, method) twice keeps one.
    template <class T, class E>
    void addEventListener(const std::string& type, const std::shared_ptr<T>& obj, void (T::*method)(const E&)) {
        if (!obj || hasEventListener(type, obj.get(), methodKey(method))) return;
        std::weak_ptr<T> weak = obj;
        addEntry(type, typeid(E), obj.get(), methodKey(method), [weak, method](const void* e) {
            if (auto self = weak.lock()) ((*self).*method)(*static_cast<const E*>(e));
        });
        entries_.back().target = std::weak_ptr<const void>(obj);
        entries_.back().hasTarget = true;
    }

    void removeEventListener(const std::string& type, int id);
    template <class T, class E>
    void removeEventListener(const std::string& type, const std::shared_ptr<T>& obj, void (T::*method)(const E&)) {
        removeEntry(type, obj.get(), methodKey(method));
    }

    bool hasEventListener(const std::string& type) const;

    // Calls the matching listeners in registration order (listeners added meanwhile wait for the next event).
    template <class E>
    void dispatchEvent(const E& event) {
        dispatchRaw(event.type, typeid(E), &event, baseOf(event));
    }

    // Drops every listener (the application does this between runs).
    void removeAllListeners() { entries_.clear(); }
    size_t listenerCount() const;

private:
    struct Entry {
        int id;
        std::string type;
        std::type_index eventType;
        const void* object;
        std::string method;
        std::function<void(const void*)> call;
        std::weak_ptr<FlxBasic> owner;
        bool hadOwner;
        bool removed = false;
        std::weak_ptr<const void> target;  // bound methods: their object (an expired one is dropped)
        bool hasTarget = false;

        bool lapsed() const;
    };

    template <class M>
    static std::string methodKey(M method) {
        std::string key(sizeof method, '\0');
        std::memcpy(key.data(), &method, sizeof method);
        return key;
    }
    template <class E>
    static const DisplayEvent* baseOf(const E& event) {
        if constexpr (std::is_base_of_v<DisplayEvent, E>) {
            return &event;
        } else {
            return nullptr;
        }
    }

    int addEntry(const std::string& type, std::type_index eventType, const void* object, std::string method,
                 std::function<void(const void*)> call);
    void removeEntry(const std::string& type, const void* object, const std::string& method);
    bool hasEventListener(const std::string& type, const void* object, const std::string& method) const;
    void dispatchRaw(const std::string& type, std::type_index eventType, const void* event, const DisplayEvent* base);

    std::vector<Entry> entries_;
    int nextId_ = 1;
};
