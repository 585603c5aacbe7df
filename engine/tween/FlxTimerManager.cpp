// Timer list in start order; finished timers leave after their last callback.
#include "tween/FlxTimerManager.h"

#include <algorithm>

#include "tween/FlxTimer.h"

// Owns the running timers and advances them, keeping each timer's inManager_ flag in step with its
// membership of the list. Timers can outlive the manager, so the flag is cleared here too.
FlxTimerManager::~FlxTimerManager() {
    for (const auto& timer : timers_) timer->setInManager(false);
}

void FlxTimerManager::add(const std::shared_ptr<FlxTimer>& timer) {
    if (!timer || std::find(timers_.begin(), timers_.end(), timer) != timers_.end()) return;
    timers_.push_back(timer);
    timer->setInManager(true);
}

void FlxTimerManager::remove(const std::shared_ptr<FlxTimer>& timer) {
    auto it = std::find(timers_.begin(), timers_.end(), timer);
    if (it == timers_.end()) return;
    (*it)->setInManager(false);
    timers_.erase(it);
}

void FlxTimerManager::update(double elapsed) {
    // A copy, because callbacks may add or remove timers while this loop runs.
    auto running = timers_;
    for (const auto& timer : running) {
        if (!timer->pending()) continue;  // removed by an earlier callback this update
        timer->update(elapsed);
        // Checked after the callbacks: a timer restarted by its own callback is no longer finished
        // and stays listed.
        if (timer->finished && timer->pending()) remove(timer);
    }
}

void FlxTimerManager::clear() {
    auto dropped = std::move(timers_);
    timers_.clear();
    for (const auto& timer : dropped) timer->setInManager(false);
}
