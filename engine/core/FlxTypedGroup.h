// A list of members updated and drawn in slot order. Slots may hold null holes: remove without
// splice leaves one, and add fills the first hole before appending.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "core/FlxBasic.h"

template <class T = FlxBasic>
class FlxTypedGroup : public FlxBasic {
public:
    using Member = std::shared_ptr<T>;

    // maxSize 0: unlimited; otherwise add refuses new members once that many slots hold objects.
    explicit FlxTypedGroup(int maxSize = 0) : maxSize(maxSize) {}

    std::vector<Member> members;  // holes included
    int maxSize;

    int length() const { return static_cast<int>(members.size()); }  // slots, holes included

    // A member already present stays; otherwise the first hole is filled, or obj is appended.
    Member add(Member obj) {
        if (!obj) return obj;
        if (indexOf(obj) >= 0) return obj;
        const auto hole = std::find(members.begin(), members.end(), nullptr);
        if (hole != members.end()) {
            *hole = obj;
        } else {
            if (maxSize > 0 && length() >= maxSize) return obj;
            members.push_back(obj);
        }
        adopt(obj);
        return obj;
    }

    // Inserts at the slot (a hole there is filled); a member already present stays where it is.
    Member insert(int position, Member obj) {
        if (!obj || indexOf(obj) >= 0) return obj;
        position = std::clamp(position, 0, length());
        if (position < length() && !members[position]) {
            members[position] = obj;
        } else {
            members.insert(members.begin() + position, obj);
        }
        adopt(obj);
        return obj;
    }

    // splice false: the slot becomes a hole; true: later members shift down. A non-member changes nothing.
    Member remove(const Member& obj, bool splice = false) {
        const int index = indexOf(obj);
        if (index < 0) return obj;
        if (splice) {
            members.erase(members.begin() + index);
        } else {
            members[index] = nullptr;
        }
        return obj;
    }

    // Puts newObject in oldObject's slot; nullptr when oldObject is not a member.
    Member replace(const Member& oldObject, Member newObject) {
        const int index = indexOf(oldObject);
        if (index < 0) return nullptr;
        members[index] = newObject;
        if (newObject) adopt(newObject);
        return newObject;
    }

    int indexOf(const Member& obj) const {
        if (!obj) return -1;
        const auto it = std::find(members.begin(), members.end(), obj);
        return it == members.end() ? -1 : static_cast<int>(it - members.begin());
    }
    bool contains(const Member& obj) const { return indexOf(obj) >= 0; }

    // Visitors iterate over a copy, so members may add or remove during the visit.
    void forEach(const std::function<void(const Member&)>& fn) const {
        for (const auto& m : snapshot())
            if (m) fn(m);
    }
    void forEachAlive(const std::function<void(const Member&)>& fn) const {
        for (const auto& m : snapshot())
            if (m && m->exists && m->alive) fn(m);
    }
    void forEachExists(const std::function<void(const Member&)>& fn) const {
        for (const auto& m : snapshot())
            if (m && m->exists) fn(m);
    }
    void forEachDead(const std::function<void(const Member&)>& fn) const {
        for (const auto& m : snapshot())
            if (m && !m->alive) fn(m);
    }

    Member getFirstAlive() const { return firstWhere([](const Member& m) { return m->exists && m->alive; }); }
    Member getFirstDead() const { return firstWhere([](const Member& m) { return !m->alive; }); }
    Member getFirstAvailable() const { return firstWhere([](const Member& m) { return !m->exists; }); }
    Member getFirstExisting() const { return firstWhere([](const Member& m) { return m->exists; }); }
    int countLiving() const { return countWhere([](const Member& m) { return m->exists && m->alive; }); }
    int countDead() const { return countWhere([](const Member& m) { return !m->alive; }); }

    // Revives the first killed member, or adds a new one from the factory. A destroyed member has
    // freed its resources and stays dead.
    Member recycle(const std::function<Member()>& factory) {
        if (auto available = firstWhere([](const Member& m) { return !m->exists && !m->destroyed(); })) {
            available->revive();
            return available;
        }
        return factory ? add(factory()) : nullptr;
    }

    // Empties the group; destroys nothing.
    void clear() { members.clear(); }

    // Stable sort by compare(order, a, b) (negative: a first); holes go to the end.
    void sort(const std::function<int(int, const Member&, const Member&)>& compare, int order = -1) {
        std::stable_sort(members.begin(), members.end(), [&](const Member& a, const Member& b) {
            if (!a || !b) return a && !b;
            return compare(order, a, b) < 0;
        });
    }

    void update(double elapsed) override {
        for (size_t i = 0; i < members.size(); ++i) {
            const Member m = members[i];  // held: the member may remove itself
            if (m && m->exists && m->active) m->update(elapsed);
        }
    }

    void draw() override {
        DrawCameraScope scope(cameras_);
        for (size_t i = 0; i < members.size(); ++i) {
            const Member m = members[i];
            if (m && m->exists && m->visible) m->draw();
        }
    }

    void kill() override {
        forEach([](const Member& m) { m->kill(); });
        FlxBasic::kill();
    }

    // Destroys every member, then empties the group.
    void destroy() override {
        const auto old = std::move(members);
        members.clear();
        for (const auto& m : old)
            if (m) m->destroy();
        FlxBasic::destroy();
    }

    // Assigning the group's cameras also assigns them to its current members.
    void setCameras(std::optional<CameraList> list) override {
        FlxBasic::setCameras(list);
        forEach([&](const Member& m) { m->setCameras(list); });
    }

protected:
    // Hook for groups that position or configure new members (sprite groups).
    virtual void adopt(const Member&) {}

private:
    std::vector<Member> snapshot() const { return members; }
    template <class Pred>
    Member firstWhere(Pred pred) const {
        for (const auto& m : members)
            if (m && pred(m)) return m;
        return nullptr;
    }
    template <class Pred>
    int countWhere(Pred pred) const {
        int n = 0;
        for (const auto& m : members)
            if (m && pred(m)) ++n;
        return n;
    }
};

using FlxGroup = FlxTypedGroup<FlxBasic>;
