// Timer counting and firing.
#include "tween/FlxTimer.h"

#include "tween/FlxTimerManager.h"

// Counts elapsed time and fires the callback once per full interval. start() zeroes the counters
// and enrols the timer in its manager, whose update() then drives it; cancel() takes it out again,
// and the cleared inManager_ flag also ends a firing loop in progress.
std::shared_ptr<FlxTimerManager> FlxTimer::globalManager = std::make_shared<FlxTimerManager>();

std::shared_ptr<FlxTimer> FlxTimer::start(double interval, Callback callback, int loopCount) {
    auto manager = manager_.lock();
    if (!manager) manager = globalManager;
    manager_ = manager;
    time = interval;
    loops = loopCount;
    onComplete = std::move(callback);
    active = true;
    finished = false;
    timeCounter_ = 0;
    loopsCounter_ = 0;
    auto self = shared_from_this();
    // Adding a timer that is already listed does nothing, so a restart keeps its place in the
    // order.
    manager->add(self);
    return self;
}

void FlxTimer::reset(double newTime) { start(newTime < 0 ? time : newTime, onComplete, loops); }

void FlxTimer::cancel() {
    finished = true;
    auto self = weak_from_this().lock();
    if (auto manager = manager_.lock(); manager && self) manager->remove(self);
}

double FlxTimer::timeLeft() const { return time - timeCounter_; }
double FlxTimer::elapsedTime() const { return timeCounter_; }
int FlxTimer::loopsLeft() const { return loops > 0 ? loops - loopsCounter_ : 0; }
double FlxTimer::progress() const { return time > 0 ? timeCounter_ / time : 0.0; }

void FlxTimer::update(double elapsed) {
    if (!active || finished) return;
    timeCounter_ += elapsed;
    auto self = shared_from_this();  // the callback may drop every other reference
    // With time = 1, an update of 2.5 s fires twice and carries 0.5 s over.
    while (active && !finished && inManager_ && timeCounter_ >= time) {
        bool zeroInterval = time <= 0;  // fires once per update, never in a tight loop
        timeCounter_ = zeroInterval ? 0 : timeCounter_ - time;
        ++loopsCounter_;
        // Set before the callback, so a reset() inside it can clear the flag and keep the timer
        // running.
        if (loops > 0 && loopsCounter_ >= loops) finished = true;
        // Called through a copy, since the callback may replace or clear onComplete.
        if (auto callback = onComplete) callback(*this);
        if (zeroInterval) break;
    }
}
