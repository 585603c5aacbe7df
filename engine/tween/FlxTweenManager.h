// Runs tweens in the order they were started; FlxTween::globalManager is the game's one.
#pragma once

#include <memory>
#include <vector>

class FlxBasic;
class FlxTween;

class FlxTweenManager {
public:
    ~FlxTweenManager();

    void add(const std::shared_ptr<FlxTween>& tween);
    void remove(const std::shared_ptr<FlxTween>& tween);
    void update(double elapsed);  // s; tweens added during the update start with the next one
    void clear();                 // drops every tween without completing it
    void cancelTweensOf(const std::shared_ptr<FlxBasic>& target);

    const std::vector<std::shared_ptr<FlxTween>>& list() const { return tweens_; }  // inspection

private:
    std::vector<std::shared_ptr<FlxTween>> tweens_;
};
