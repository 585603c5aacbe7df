// Countdown timers: after each `time` s the callback runs; loops 0 repeats forever, n fires n times.
// An update covering several intervals fires once per interval. Timers run on a manager
// (FlxTimer::globalManager by default), advanced once per update and emptied at every switch.
#pragma once

#include <functional>
#include <memory>

class FlxTimerManager;

class FlxTimer : public std::enable_shared_from_this<FlxTimer> {
public:
    using Callback = std::function<void(FlxTimer&)>;

    static std::shared_ptr<FlxTimerManager> globalManager;

    // Create with std::make_shared; null manager = globalManager at start().
    explicit FlxTimer(const std::shared_ptr<FlxTimerManager>& manager = nullptr) : manager_(manager) {}

    std::shared_ptr<FlxTimer> start(double time = 1, Callback onComplete = nullptr, int loops = 1);
    void reset(double newTime = -1);  // counts again from now (new interval if >= 0), re-arms; loops unchanged
    void cancel();                    // leaves the manager; the callback never runs again
    void destroy() { cancel(); onComplete = nullptr; }

    double time = 1;     // s; changing it inside the callback sets the next interval
    int loops = 1;       // 0 = forever
    bool active = true;  // false: frozen where it is
    bool finished = false;  // true from the last loop's callback on
    Callback onComplete;

    double timeLeft() const;     // s until the next callback
    double elapsedTime() const;  // s into the current interval
    int loopsLeft() const;       // 0 for a forever timer
    int elapsedLoops() const { return loopsCounter_; }
    double progress() const;     // 0..1 through the current interval
    bool pending() const { return inManager_; }  // waiting in a manager

    // Driven by FlxTimerManager.
    void update(double elapsed);  // s
    void setInManager(bool in) { inManager_ = in; }

private:
    std::weak_ptr<FlxTimerManager> manager_;
    double timeCounter_ = 0;
    int loopsCounter_ = 0;
    bool inManager_ = false;
};
