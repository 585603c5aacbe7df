// A list of callbacks. A function callback is removed by the id add returned; a bound method
// (object and method) is one listener however often it is added and is removed by identity, as
// on the stage, holding its object weakly. In a state-owned signal (window focus), like stage
// listeners, a callback added while a state is current belongs to it and lapses once that state is
// destroyed; an application-wide signal (exit) keeps every callback.
#pragma once

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "flash/EventDispatcher.h"

template <class... Args>
class Signal {
public:
    using Fn = std::function<void(Args...)>;

    explicit Signal(bool stateOwned = true) : stateOwned_(stateOwned) {}

    int add(Fn fn) { return addEntry(std::move(fn), nullptr, {}); }
    // obj->method(args...); adding the same object and method again keeps the one listener.
    template <class T>
    void add(const std::shared_ptr<T>& obj, void (T::*method)(Args...)) {
        if (!obj || has(obj.get(), methodKey(method))) return;
        std::weak_ptr<T> weak = obj;
        addEntry([weak, method](Args... args) {
            if (auto self = weak.lock()) ((*self).*method)(args...);
        }, obj.get(), methodKey(method));
        entries_.back().target = std::weak_ptr<const void>(obj);
    }

    void remove(int id) { std::erase_if(entries_, [id](const Entry& e) { return e.id == id; }); }
    template <class T>
    void remove(const std::shared_ptr<T>& obj, void (T::*method)(Args...)) {
        const std::string key = methodKey(method);
        std::erase_if(entries_, [&](const Entry& e) { return e.object == obj.get() && e.method == key; });
    }
    void removeAll() { entries_.clear(); }
    bool has(int id) const {
        return std::any_of(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
    }
    template <class T>
    bool has(const std::shared_ptr<T>& obj, void (T::*method)(Args...)) const {
        return has(obj.get(), methodKey(method));
    }

    // Calls every live callback in order of addition.
    void dispatch(Args... args) {
        std::erase_if(entries_, [](const Entry& e) { return e.lapsed(); });
        const auto snapshot = entries_;
        for (const auto& e : snapshot)
            if (has(e.id)) e.fn(args...);
    }

private:
    struct Entry {
        int id;
        Fn fn;
        std::weak_ptr<FlxBasic> owner;
        bool hadOwner;
        const void* object = nullptr;  // bound methods: their object and method
        std::string method;
        std::weak_ptr<const void> target;

        // Its state was destroyed, or its object is gone (a new object at that address is a new listener).
        bool lapsed() const { return ListenerOwner::expired(owner, hadOwner) || (object && target.expired()); }
    };

    template <class M>
    static std::string methodKey(M method) {
        std::string key(sizeof method, '\0');
        std::memcpy(key.data(), &method, sizeof method);
        return key;
    }
    bool has(const void* object, const std::string& method) const {
        return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
            return e.object == object && e.method == method && !e.lapsed();
        });
    }
    int addEntry(Fn fn, const void* object, std::string method) {
        const auto owner = stateOwned_ ? ListenerOwner::current() : std::weak_ptr<FlxBasic>{};
        entries_.push_back(Entry{nextId_, std::move(fn), owner, !owner.expired(), object, std::move(method), {}});
        return nextId_++;
    }

    bool stateOwned_;
    std::vector<Entry> entries_;
    int nextId_ = 1;
};
