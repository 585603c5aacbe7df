// Property tweens: each update writes start + (end - start) * ease(t) with t = min(time running / duration, 1);
// at t = 1 every property is set to its end value exactly, then onComplete runs and the tween is removed.
// Start values are read when the tween starts running (after startDelay). The target is held until the
// tween ends, is cancelled or its manager is cleared.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tween/FlxEase.h"
#include "tween/TweenOptions.h"

class FlxBasic;
class FlxTweenManager;

class FlxTween : public std::enable_shared_from_this<FlxTween> {
public:
    using Callback = std::function<void(FlxTween&)>;
    using PropertyValues = std::vector<std::pair<std::string, double>>;  // property name -> end value

    static std::shared_ptr<FlxTweenManager> globalManager;  // advanced once per update, emptied at every switch

    // Tweens numeric fields of `target`'s property table (reflect/ClassRegistry.h), written through their
    // accessor setters; unknown, read-only and non-numeric names are traced and skipped.
    static std::shared_ptr<FlxTween> tween(std::shared_ptr<FlxBasic> target, const PropertyValues& values,
                                           double duration = 1, TweenOptions options = {});
    // Tweens `angle` from fromAngle (nullopt: the angle at this call) to toAngle, writing from the first update.
    static std::shared_ptr<FlxTween> angle(std::shared_ptr<FlxBasic> sprite, std::optional<double> fromAngle,
                                           double toAngle, double duration = 1, TweenOptions options = {});
    // Calls tweenFunction(value) each update with value going from `from` to `to`.
    static std::shared_ptr<FlxTween> num(double from, double to, double duration, TweenOptions options,
                                         std::function<void(double)> tweenFunction);
    static void cancelTweensOf(const std::shared_ptr<FlxBasic>& target);  // on the global manager

    double duration = 1;  // s
    double startDelay = 0;  // s
    EaseFunction ease;      // empty = linear
    Callback onUpdate;
    Callback onComplete;
    bool active = true;     // false: frozen where it is

    bool finished() const { return finished_; }
    bool running() const { return running_; }   // past its start delay
    double percent() const { return percent_; } // 0..1, the un-eased progress
    const std::shared_ptr<FlxBasic>& target() const { return target_; }

    void cancel();  // stops without completing and leaves the manager

    // Driven by FlxTweenManager.
    void update(double elapsed);  // s
    void attach(FlxTweenManager* manager) { manager_ = manager; }
    FlxTweenManager* manager() const { return manager_; }
    void release();  // drops the target and callbacks' hold (end of life)

    // One written value. readStart (when set) gives `start` as the tween starts running.
    struct Channel {
        std::function<double()> readStart;
        std::function<void(double)> write;
        double start = 0;
        double end = 0;
    };
    FlxTween(std::shared_ptr<FlxBasic> target, std::vector<Channel> channels, double duration, TweenOptions options);

private:
    static std::shared_ptr<FlxTween> startOnGlobal(std::shared_ptr<FlxTween> tween);
    void begin();
    void writeAll(double eased, bool atEnd);

    std::shared_ptr<FlxBasic> target_;
    std::vector<Channel> channels_;
    FlxTweenManager* manager_ = nullptr;
    double secondsSinceStart_ = 0;
    double percent_ = 0;
    bool running_ = false;
    bool finished_ = false;
};
