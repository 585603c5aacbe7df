// A list of callbacks with add/remove by id. Like stage listeners, a callback added while a state
// is current belongs to it and lapses once that state is destroyed.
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

    int add(Fn fn) {
        entries_.push_back(Entry{nextId_, std::move(fn), ListenerOwner::current(), !ListenerOwner::current().expired()});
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
    std::vector<Entry> entries_;
    int nextId_ = 1;
};
