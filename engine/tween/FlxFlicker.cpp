// Flicker bookkeeping: one flicker per object, driven by a timer on the global manager.
#include "tween/FlxFlicker.h"

#include <algorithm>
#include <vector>

#include "core/FlxBasic.h"
#include "tween/FlxTimer.h"

namespace {
// Running flickers, held weakly: a flicker lives in its timer's callback, so clearing the timer
// manager (a switch) frees it with its object reference. Dead entries are pruned on lookup.
std::vector<std::weak_ptr<FlxFlicker>>& runningFlickers() {
    static std::vector<std::weak_ptr<FlxFlicker>> list;
    return list;
}

std::shared_ptr<FlxFlicker> find(const std::shared_ptr<FlxBasic>& object) {
    auto& list = runningFlickers();
    std::erase_if(list, [](const auto& weak) {
        auto f = weak.lock();
        return !f || !f->pending();
    });
    for (const auto& weak : list)
        if (auto f = weak.lock(); f && f->object == object) return f;
    return nullptr;
}
}  // namespace

std::shared_ptr<FlxFlicker> FlxFlicker::flicker(std::shared_ptr<FlxBasic> object, double duration, double interval,
                                                bool endVisibility, bool forceRestart, Callback completionCallback,
                                                Callback progressCallback) {
    if (!object) return nullptr;
    if (auto current = find(object)) {
        if (!forceRestart) return current;
        current->stop();
    }
    auto f = std::make_shared<FlxFlicker>();
    f->object = std::move(object);
    f->duration = duration;
    f->interval = interval;
    f->endVisibility = endVisibility;
    f->completionCallback = std::move(completionCallback);
    f->progressCallback = std::move(progressCallback);
    // Toggles = duration / interval (0 = until stopped); the small bias keeps 1 / 0.04 from rounding down.
    int loops = duration > 0 ? std::max(1, static_cast<int>(duration / interval + 1e-9)) : 0;
    auto timer = std::make_shared<FlxTimer>();
    f->timer_ = timer;
    timer->start(interval, [f](FlxTimer& t) { f->onTick(t); }, loops);
    runningFlickers().push_back(f);
    return f;
}

bool FlxFlicker::isFlickering(const std::shared_ptr<FlxBasic>& object) { return find(object) != nullptr; }

void FlxFlicker::stopFlickering(const std::shared_ptr<FlxBasic>& object) {
    if (auto f = find(object)) f->stop();
}

bool FlxFlicker::pending() const {
    auto timer = timer_.lock();
    return timer && timer->pending();
}

void FlxFlicker::onTick(FlxTimer& timer) {
    object->visible = !object->visible;
    if (auto callback = progressCallback) callback(*this);
    if (!object || !timer.finished) return;  // stopped from the callback, or more toggles to go
    object->visible = endVisibility;
    if (auto callback = completionCallback) callback(*this);
    release();
}

void FlxFlicker::stop() {
    if (auto timer = timer_.lock()) timer->cancel();
    if (object) object->visible = endVisibility;
    release();
}

void FlxFlicker::release() {
    auto& list = runningFlickers();
    std::erase_if(list, [this](const auto& weak) { return weak.expired() || weak.lock().get() == this; });
    object.reset();  // an ended flicker holds nothing
    completionCallback = nullptr;
    progressCallback = nullptr;
}
