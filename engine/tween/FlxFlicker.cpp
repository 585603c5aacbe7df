// Flicker bookkeeping: one flicker per object, driven by a timer on the global manager.
#include "tween/FlxFlicker.h"

#include <algorithm>
#include <vector>

#include "core/FlxBasic.h"
#include "tween/FlxTimer.h"

namespace {
// Running flickers. An entry whose timer was dropped (a switch cleared the manager) is pruned on lookup.
std::vector<std::shared_ptr<FlxFlicker>>& runningFlickers() {
    static std::vector<std::shared_ptr<FlxFlicker>> list;
    return list;
}

std::shared_ptr<FlxFlicker> find(const std::shared_ptr<FlxBasic>& object) {
    auto& list = runningFlickers();
    std::erase_if(list, [](const auto& f) { return !f->pending(); });
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& f) { return f->object == object; });
    return it == list.end() ? nullptr : *it;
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
    std::weak_ptr<FlxFlicker> weak = f;
    f->timer_ = std::make_shared<FlxTimer>();
    f->timer_->start(interval, [weak](FlxTimer& timer) {
        if (auto self = weak.lock()) self->onTick(timer);
    }, loops);
    runningFlickers().push_back(f);
    return f;
}

bool FlxFlicker::isFlickering(const std::shared_ptr<FlxBasic>& object) { return find(object) != nullptr; }

void FlxFlicker::stopFlickering(const std::shared_ptr<FlxBasic>& object) {
    if (auto f = find(object)) f->stop();
}

bool FlxFlicker::pending() const { return timer_ && timer_->pending(); }

void FlxFlicker::onTick(FlxTimer& timer) {
    object->visible = !object->visible;
    if (auto callback = progressCallback) callback(*this);
    if (!timer.finished) return;
    object->visible = endVisibility;
    if (auto callback = completionCallback) callback(*this);
    release();
}

void FlxFlicker::stop() {
    if (timer_) timer_->cancel();
    if (object) object->visible = endVisibility;
    release();
}

void FlxFlicker::release() {
    auto& list = runningFlickers();
    std::erase_if(list, [this](const auto& f) { return f.get() == this; });
}
