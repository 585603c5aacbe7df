// Per-update button states fed by queued down/up edges.
#include "input/ButtonStateTable.h"

#include <algorithm>

ButtonStateTable::ButtonStateTable(int size)
    : current_(size, FlxInputState::RELEASED), physicalDown_(size, false), changedAtMs_(size) {}

void ButtonStateTable::setDown(int id, bool down, std::optional<double> atMs) {
    if (!valid(id) || physicalDown_[id] == down) return;
    physicalDown_[id] = down;
    queued_.push_back({id, down, atMs});
}

void ButtonStateTable::update() {
    for (FlxInputState& s : current_) {
        if (s == FlxInputState::JUST_PRESSED) s = FlxInputState::PRESSED;
        if (s == FlxInputState::JUST_RELEASED) s = FlxInputState::RELEASED;
    }
    if (queued_.empty()) return;  // the usual update: nothing to apply, nothing allocated
    // Edges apply in arrival order, up to the first one of a button that already changed in this
    // update: that one and every later edge wait for the next update. Presses queued during a long
    // frame then play back one after another in the order they were made (DOWN, ESCAPE, ENTER are
    // seen as three presses, not as ESCAPE and ENTER together before the DOWN).
    std::vector<bool> applied(current_.size(), false);
    std::size_t next = 0;
    for (; next < queued_.size() && !applied[queued_[next].id]; ++next) {
        const Edge& edge = queued_[next];
        applied[edge.id] = true;
        current_[edge.id] = edge.down ? FlxInputState::JUST_PRESSED : FlxInputState::JUST_RELEASED;
        changedAtMs_[edge.id] = edge.atMs;
    }
    queued_.erase(queued_.begin(), queued_.begin() + static_cast<std::ptrdiff_t>(next));
}

void ButtonStateTable::reset() {
    std::fill(current_.begin(), current_.end(), FlxInputState::RELEASED);
    std::fill(physicalDown_.begin(), physicalDown_.end(), false);
    std::fill(changedAtMs_.begin(), changedAtMs_.end(), std::nullopt);
    queued_.clear();
}

FlxInputState ButtonStateTable::state(int id) const { return valid(id) ? current_[id] : FlxInputState::RELEASED; }

std::optional<double> ButtonStateTable::changedAtMs(int id) const {
    return valid(id) ? changedAtMs_[id] : std::nullopt;
}

bool ButtonStateTable::justPressed(int id) const { return state(id) == FlxInputState::JUST_PRESSED; }

bool ButtonStateTable::pressed(int id) const {
    FlxInputState s = state(id);
    return s == FlxInputState::PRESSED || s == FlxInputState::JUST_PRESSED;
}

bool ButtonStateTable::justReleased(int id) const { return state(id) == FlxInputState::JUST_RELEASED; }

bool ButtonStateTable::released(int id) const { return !pressed(id); }

bool ButtonStateTable::checkStatus(int id, FlxInputState wanted) const {
    if (id == ANY) {
        switch (wanted) {
            case FlxInputState::JUST_PRESSED: return anyJustPressed();
            case FlxInputState::PRESSED: return anyPressed();
            case FlxInputState::JUST_RELEASED: return anyJustReleased();
            case FlxInputState::RELEASED: return !anyPressed();
        }
    }
    switch (wanted) {
        case FlxInputState::JUST_PRESSED: return justPressed(id);
        case FlxInputState::PRESSED: return pressed(id);
        case FlxInputState::JUST_RELEASED: return justReleased(id);
        case FlxInputState::RELEASED: return released(id);
    }
    return false;
}

int ButtonStateTable::firstWhere(bool (ButtonStateTable::*inState)(int) const) const {
    for (int id = 0; id < size(); ++id)
        if ((this->*inState)(id)) return id;
    return -1;
}

int ButtonStateTable::firstJustPressed() const { return firstWhere(&ButtonStateTable::justPressed); }
int ButtonStateTable::firstPressed() const { return firstWhere(&ButtonStateTable::pressed); }
int ButtonStateTable::firstJustReleased() const { return firstWhere(&ButtonStateTable::justReleased); }

bool ButtonStateTable::anyJustPressed() const { return firstJustPressed() >= 0; }
bool ButtonStateTable::anyPressed() const { return firstPressed() >= 0; }
bool ButtonStateTable::anyJustReleased() const { return firstJustReleased() >= 0; }
