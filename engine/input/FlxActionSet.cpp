// Action set: membership and the joint update.
#include "input/FlxActionSet.h"

#include <algorithm>

// Keeps two duplicate-free lists and updates them in insertion order, digital before analog.
// Duplicates are judged by pointer, not by content.
template <class T>
static bool addOnce(std::vector<std::shared_ptr<T>>& list, std::shared_ptr<T> action) {
    if (!action || std::find(list.begin(), list.end(), action) != list.end()) return false;
    list.push_back(std::move(action));
    return true;
}

bool FlxActionSet::add(std::shared_ptr<FlxActionDigital> action) { return addOnce(digitalActions, std::move(action)); }

bool FlxActionSet::add(std::shared_ptr<FlxActionAnalog> action) { return addOnce(analogActions, std::move(action)); }

void FlxActionSet::update() {
    if (!active) return;
    // Growing the list here would invalidate the loop's iterators, so an action's update must not
    // add to this set.
    for (const auto& action : digitalActions) action->update();
    for (const auto& action : analogActions) action->update();
}
