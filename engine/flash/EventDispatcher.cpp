// Listener bookkeeping and dispatch; listeners of destroyed states are pruned on the way.
#include "flash/EventDispatcher.h"

#include <algorithm>

#include "core/FlxBasic.h"

namespace {
// Keeps listeners in one ordered list and stamps each with the owner current at the time it is
// added. Once that owner is destroyed, or the entry's target is gone, the entry counts as lapsed:
// queries skip it and the next dispatch erases it. Dispatch then calls the remaining listeners of
// the event's type in the order they were added.
std::weak_ptr<FlxBasic> currentOwner;
// Kept apart from the pointer because an empty weak pointer cannot tell "no owner" from "owner
// already gone".
bool currentOwnerSet = false;
}  // namespace

void ListenerOwner::set(const std::shared_ptr<FlxBasic>& owner) {
    currentOwner = owner;
    currentOwnerSet = owner != nullptr;
}

std::weak_ptr<FlxBasic> ListenerOwner::current() { return currentOwner; }

bool ListenerOwner::expired(const std::weak_ptr<FlxBasic>& owner, bool hadOwner) {
    // A listener added without an owner never expires through this test. One with an owner expires
    // when the object is freed, or earlier, once it is marked destroyed while something still
    // holds it.
    if (!hadOwner) return false;
    const auto locked = owner.lock();
    return !locked || locked->destroyed();
}

bool EventDispatcher::Entry::lapsed() const {
    return removed || (hasTarget && target.expired()) || ListenerOwner::expired(owner, hadOwner);
}

int EventDispatcher::addEntry(const std::string& type, std::type_index eventType, const void* object,
                              std::string method, std::function<void(const void*)> call) {
    const int id = nextId_++;
    entries_.push_back(Entry{id, type, eventType, object, std::move(method), std::move(call), currentOwner,
                             currentOwnerSet, false, {}, false});
    return id;
}

void EventDispatcher::removeEventListener(const std::string& type, int id) {
    for (auto& e : entries_)
        if (e.id == id && e.type == type) e.removed = true;
    std::erase_if(entries_, [](const Entry& e) { return e.removed; });
}

void EventDispatcher::removeEntry(const std::string& type, const void* object, const std::string& method) {
    // The e.object test keeps entries without an object from matching a null argument; those can
    // be removed by id.
    for (auto& e : entries_)
        if (e.type == type && e.object == object && e.object && e.method == method) e.removed = true;
    std::erase_if(entries_, [](const Entry& e) { return e.removed; });
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return e.type == type && !e.lapsed();
    });
}

bool EventDispatcher::hasEventListener(const std::string& type, const void* object, const std::string& method) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
        // A lapsed entry does not count: a new object may sit at a dead one's address.
        return e.type == type && e.object == object && e.method == method && !e.lapsed();
    });
}

size_t EventDispatcher::listenerCount() const {
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.lapsed(); }));
}

// Takes a snapshot of ids, not iterators, because a listener may add or remove entries, or
// dispatch again, and so shift the vector. Listeners added during the dispatch are not in the
// snapshot and wait for the next one.
void EventDispatcher::dispatchRaw(const std::string& type, std::type_index eventType, const void* event,
                                  const DisplayEvent* base) {
    std::erase_if(entries_, [](const Entry& e) { return e.lapsed(); });
    std::vector<int> ids;
    for (const auto& e : entries_)
        if (e.type == type) ids.push_back(e.id);
    for (const int id : ids) {
        // Looked up again each time: an earlier listener may have removed this one.
        const auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.id == id; });
        if (it == entries_.end() || it->removed) continue;
        const std::function<void(const void*)> call = it->call;  // the entry may go away during the call
        // The callback receives an untyped pointer, so it must be given exactly the type it was
        // registered for. A listener for plain DisplayEvent gets the base pointer when a derived
        // event such as FullScreenEvent is sent; one registered for some other type is skipped.
        if (it->eventType == eventType) {
            call(event);
        } else if (base && it->eventType == std::type_index(typeid(DisplayEvent))) {
            call(base);
        }
    }
}
