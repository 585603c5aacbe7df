// Tween list in start order.
#include "tween/FlxTweenManager.h"

#include <algorithm>

#include "tween/FlxTween.h"

// Holds the running tweens and steps them. A tween's manager pointer marks membership: add() sets
// it, and remove(), clear() and this destructor null it, so no tween in the list is left pointing
// at a dead manager.
FlxTweenManager::~FlxTweenManager() {
    for (const auto& tween : tweens_) tween->attach(nullptr);
}

void FlxTweenManager::add(const std::shared_ptr<FlxTween>& tween) {
    if (!tween || tween->manager() == this) return;
    if (tween->manager()) tween->manager()->remove(tween);
    tween->attach(this);
    tweens_.push_back(tween);
}

void FlxTweenManager::remove(const std::shared_ptr<FlxTween>& tween) {
    auto it = std::find(tweens_.begin(), tweens_.end(), tween);
    if (it == tweens_.end()) return;
    // Keeps the tween alive past the erase, and stays valid if the argument refers to the list
    // entry itself.
    auto keep = *it;
    tweens_.erase(it);
    keep->attach(nullptr);
    keep->release();
}

void FlxTweenManager::update(double elapsed) {
    // Iterates a copy, as callbacks may change the list; the manager check skips tweens removed
    // earlier in this pass.
    auto running = tweens_;
    for (const auto& tween : running)
        if (tween->manager() == this) tween->update(elapsed);
}

void FlxTweenManager::clear() {
    // The list is emptied first, so destructors run by release() find no old entries in it.
    auto dropped = std::move(tweens_);
    tweens_.clear();
    for (const auto& tween : dropped) {
        tween->attach(nullptr);
        tween->release();
    }
}

void FlxTweenManager::cancelTweensOf(const std::shared_ptr<FlxBasic>& target) {
    if (!target) return;
    // Each cancel() erases from tweens_, so the loop needs its own copy.
    auto all = tweens_;
    for (const auto& tween : all)
        if (tween->target() == target) tween->cancel();
}
