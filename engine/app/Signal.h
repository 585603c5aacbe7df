// A list of callbacks with add/remove by id. In a state-owned signal (window focus), like stage
// listeners, a callback added while a state is current belongs to it and lapses once that state is
// destroyed; an application-wide signal (exit) keeps every callback.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "flash/EventDispatcher.h"

template <class... Args>
class Signal {
public:
    using Fn = std::function<void(Args...)>;

    explicit Signal(bool stateOwned = true) : stateOwned_(stateOwned) {}

    int add(Fn fn) {
        const auto owner = stateOwned_ ? ListenerOwner::current() : std::weak_ptr<FlxBasic>{};
        entries_.push_back(Entry{nextId_, std::move(fn), owner, !owner.expired()});
        return nextId_++;
    }
    void remove(int id) { std::erase_if(entries_, [id](const Entry& e) { return e.id == id; }); }
    void removeAll() { entries_.clear(); }
    bool has(int id) const {
        return std::any_of(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
    }

    // Calls every live callback in order of addition.
    void dispatch(Args... args) {
        std::erase_if(entries_, [](const Entry& e) { return ListenerOwner::expired(e.owner, e.hadOwner); });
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
    };
    bool stateOwned_;
    std::vector<Entry> entries_;
    int nextId_ = 1;
};
