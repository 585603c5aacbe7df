// Tween creation and the per-update interpolation.
#include "tween/FlxTween.h"

#include <algorithm>

#include "core/FlxBasic.h"
#include "core/Trace.h"
#include "reflect/ClassRegistry.h"
#include "tween/FlxTweenManager.h"

namespace {
// The target's writable numeric field `name` from its property table, or null when it has none.
const ClassInfo::Field* numericField(FlxBasic& target, const std::string& name) {
    const ClassInfo* info = ClassRegistry::forObject(target);
    const ClassInfo::Field* field = info ? info->findField(name) : nullptr;
    // The type test looks at the field's current value, so a field that holds no number at this
    // moment is rejected.
    if (!field || !field->set || !Dyn::isNumber(field->get(target).value())) return nullptr;
    return field;
}

// A channel reading the field and writing it through its accessor setter (clamps and side effects run).
// The tween holds `target` for as long as it keeps its channels.
FlxTween::Channel fieldChannel(FlxBasic& target, const ClassInfo::Field& field, double start, double end,
                               bool readStartLater) {
    FlxBasic* object = &target;
    const ClassInfo::Field* f = &field;  // tables live for the run
    // Captures a plain pointer; target_ is what keeps the object alive, so the channels must go
    // when target_ does.
    FlxTween::Channel channel{nullptr, [object, f](double v) { f->set(*object, Dynamic(v)); }, start, end};
    if (readStartLater) channel.readStart = [object, f] { return f->get(*object).toFloat(); };
    return channel;
}
}  // namespace

std::shared_ptr<FlxTweenManager> FlxTween::globalManager = std::make_shared<FlxTweenManager>();

FlxTween::FlxTween(std::shared_ptr<FlxBasic> target, std::vector<Channel> channels, double duration,
                   TweenOptions options)
    : duration(duration),
      startDelay(options.startDelay),
      ease(std::move(options.ease)),
      onUpdate(std::move(options.onUpdate)),
      onComplete(std::move(options.onComplete)),
      target_(std::move(target)),
      channels_(std::move(channels)) {}

std::shared_ptr<FlxTween> FlxTween::startOnGlobal(std::shared_ptr<FlxTween> tween) {
    // From here the manager shares ownership, so the caller may ignore the returned tween and it
    // still runs.
    globalManager->add(tween);
    return tween;
}

std::shared_ptr<FlxTween> FlxTween::tween(std::shared_ptr<FlxBasic> target, const PropertyValues& values,
                                          double duration, TweenOptions options) {
    std::vector<Channel> channels;
    // A null target still yields a tween without channels: it writes nothing but runs its full
    // duration and calls its callbacks, so code waiting on onComplete goes on.
    if (!target) trace("FlxTween.tween: null target, nothing to tween");
    for (const auto& [name, end] : values) {
        if (!target) break;
        const auto* field = numericField(*target, name);
        if (!field) {
            trace("FlxTween.tween: the target has no tweenable property \"" + name + "\"");
            continue;
        }
        // The start of 0 is a placeholder that begin() replaces with the field's value once the
        // delay is over.
        channels.push_back(fieldChannel(*target, *field, 0, end, true));
    }
    // Moving `target` is fine after the channels are built, as they point at the object and not at
    // this shared_ptr.
    return startOnGlobal(std::make_shared<FlxTween>(std::move(target), std::move(channels), duration, std::move(options)));
}

std::shared_ptr<FlxTween> FlxTween::angle(std::shared_ptr<FlxBasic> sprite, std::optional<double> fromAngle,
                                          double toAngle, double duration, TweenOptions options) {
    std::vector<Channel> channels;
    const auto* field = sprite ? numericField(*sprite, "angle") : nullptr;
    if (field) {
        // Fixed now, not in begin(): if the angle is 30 at this call and changes during the start
        // delay, the tween still starts from 30.
        const double start = fromAngle.value_or(field->get(*sprite).toFloat());
        channels.push_back(fieldChannel(*sprite, *field, start, toAngle, false));
    } else {
        trace("FlxTween.angle: the target has no angle");
    }
    return startOnGlobal(std::make_shared<FlxTween>(std::move(sprite), std::move(channels), duration, std::move(options)));
}

std::shared_ptr<FlxTween> FlxTween::num(double from, double to, double duration, TweenOptions options,
                                        std::function<void(double)> tweenFunction) {
    std::vector<Channel> channels;
    // Without a function the tween has no channels and acts as a plain delay with callbacks.
    if (tweenFunction) channels.push_back({nullptr, std::move(tweenFunction), from, to});
    return startOnGlobal(std::make_shared<FlxTween>(nullptr, std::move(channels), duration, std::move(options)));
}

void FlxTween::cancelTweensOf(const std::shared_ptr<FlxBasic>& target) { globalManager->cancelTweensOf(target); }

// remove() detaches the tween and releases it; a tween outside a manager has to release itself.
// Either way onComplete is dropped without being called.
void FlxTween::cancel() {
    active = false;
    if (manager_) {
        manager_->remove(shared_from_this());
    } else {
        release();
    }
}

// Runs once, in the first update past the delay and before any write, so the start values include
// whatever other code changed while the tween waited.
void FlxTween::begin() {
    running_ = true;
    for (auto& channel : channels_)
        if (channel.readStart) channel.start = channel.readStart();
}

// At the end the target value is written directly, which avoids rounding in the interpolation and
// ignores what the ease returns for 1.
void FlxTween::writeAll(double eased, bool atEnd) {
    for (const auto& channel : channels_)
        channel.write(atEnd ? channel.end : channel.start + (channel.end - channel.start) * eased);
}

void FlxTween::update(double elapsed) {
    if (!active || finished_) return;
    secondsSinceStart_ += elapsed;
    if (secondsSinceStart_ < startDelay) return;
    if (!running_) begin();
    // Time beyond the delay counts at once: with startDelay 0.5 and duration 2, 1.5 s since the
    // start gives t = 0.5. A duration of 0 or less finishes in the first update past the delay.
    double t = duration <= 0 ? 1.0 : std::min((secondsSinceStart_ - startDelay) / duration, 1.0);
    percent_ = t;
    // Judged on the un-eased t, so an ease that overshoots 1 midway does not end the tween.
    bool atEnd = t >= 1;
    writeAll(ease ? ease(t) : t, atEnd);

    auto self = shared_from_this();  // callbacks may cancel or clear the manager
    // The copy keeps the function alive while it runs, since a cancel() inside it makes release()
    // clear the member.
    if (auto callback = onUpdate) callback(*this);
    if (!atEnd) return;
    finished_ = true;
    // If onUpdate cancelled the tween just before, release() has emptied onComplete and nothing is
    // called.
    if (auto callback = onComplete) callback(*this);
    // manager_ is null when a callback already cancelled the tween or cleared the manager;
    // otherwise removal also releases the target and callbacks.
    if (manager_) manager_->remove(self);
}

// Dropping the callbacks also breaks reference cycles, such as a callback that captures its own
// tween. Channels go together with target_, because they hold plain pointers to it.
void FlxTween::release() {
    target_.reset();
    channels_.clear();
    onUpdate = nullptr;
    onComplete = nullptr;
}
