// Runs timers in start order; FlxTimer::globalManager is the game's one.
#pragma once

#include <memory>
#include <vector>

class FlxTimer;

class FlxTimerManager {
public:
    ~FlxTimerManager();

    void add(const std::shared_ptr<FlxTimer>& timer);
    void remove(const std::shared_ptr<FlxTimer>& timer);
    void update(double elapsed);  // s; timers added during the update start with the next one
    void clear();                 // drops every timer; none of them fires again

    const std::vector<std::shared_ptr<FlxTimer>>& list() const { return timers_; }  // inspection

private:
    std::vector<std::shared_ptr<FlxTimer>> timers_;
};
