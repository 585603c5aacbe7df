// Blinks an object: toggles `visible` every interval for duration s (0 = until stopped), then sets
// visible = endVisibility and calls onComplete. Runs on FlxTimer::globalManager.
#pragma once

#include <functional>
#include <memory>

class FlxBasic;
class FlxTimer;

class FlxFlicker {
public:
    using Callback = std::function<void(FlxFlicker&)>;

    // Without forceRestart the request is ignored while the object flickers (returns the running flicker).
    static std::shared_ptr<FlxFlicker> flicker(std::shared_ptr<FlxBasic> object, double duration = 1,
                                               double interval = 0.04, bool endVisibility = true,
                                               bool forceRestart = true, Callback completionCallback = nullptr,
                                               Callback progressCallback = nullptr);
    static bool isFlickering(const std::shared_ptr<FlxBasic>& object);
    static void stopFlickering(const std::shared_ptr<FlxBasic>& object);  // ends it now, visible = endVisibility

    std::shared_ptr<FlxBasic> object;  // null once the flicker has ended
    double duration = 1, interval = 0.04;  // s
    bool endVisibility = true;
    Callback completionCallback, progressCallback;

    void stop();  // visible = endVisibility, no callback
    bool pending() const;  // its timer still waits in a manager

private:
    void onTick(FlxTimer& timer);
    void release();

    std::weak_ptr<FlxTimer> timer_;  // the timer (owned by its manager) holds this flicker
};
