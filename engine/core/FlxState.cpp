// State update/draw under overlays, overlay open/close timing, and the reset factories.
#include "core/FlxState.h"

#include <map>

#include "core/FlxSubState.h"

namespace {
// The function-local static is built on first use, so a factory can be registered during static
// initialisation of another source file.
std::map<std::type_index, FlxState::Factory>& factories() {
    static std::map<std::type_index, FlxState::Factory> table;
    return table;
}
}  // namespace

void FlxState::create() {}

void FlxState::openSubState(std::shared_ptr<FlxSubState> sub) {
    requestSubStateReset_ = true;
    requestedSubState_ = std::move(sub);
}

void FlxState::closeSubState() {
    requestSubStateReset_ = true;
    requestedSubState_ = nullptr;
}

void FlxState::resetSubState() {
    requestSubStateReset_ = false;
    // Requesting the overlay that is already open skips its close and destroy, yet its
    // openCallback runs again below.
    if (subState_ && subState_ != requestedSubState_) {
        const auto old = subState_;
        subState_ = nullptr;
        if (auto cb = old->closeCallback) cb();
        if (destroySubStates) old->destroy();
    }
    subState_ = requestedSubState_;
    // Cleared before create() and openCallback, so an overlay they request stays pending for the
    // next reset.
    requestedSubState_ = nullptr;
    if (!subState_) return;
    subState_->parent_ = std::static_pointer_cast<FlxState>(shared_from_this());
    if (!subState_->created()) {
        subState_->markCreated();
        subState_->create();
    }
    if (auto cb = subState_->openCallback) cb();
}

void FlxState::tryUpdate(double elapsed) {
    if (persistentUpdate || !subState_) update(elapsed);
    if (requestSubStateReset_) resetSubState();
    // Runs after the reset, so an overlay requested in update() above gets its first update in
    // this same step. The local copy keeps it alive if its own update replaces subState_.
    if (const auto sub = subState_) sub->tryUpdate(elapsed);
}

void FlxState::draw() {
    if (persistentDraw || !subState_) FlxTypedGroup::draw();
    if (const auto sub = subState_) sub->draw();
}

void FlxState::destroy() {
    if (subState_) {
        const auto sub = std::move(subState_);
        subState_ = nullptr;
        sub->destroy();
    }
    requestedSubState_ = nullptr;
    FlxTypedGroup::destroy();
}

bool FlxState::switchTo(const std::shared_ptr<FlxState>&) { return true; }

void FlxState::registerFactory(std::type_index type, Factory factory) { factories()[type] = std::move(factory); }

std::shared_ptr<FlxState> FlxState::createLike(const FlxState& state) {
    // typeid sees the dynamic type and must match exactly: a subclass without its own registration
    // yields null, even if its base has one.
    const auto it = factories().find(typeid(state));
    return it == factories().end() ? nullptr : it->second();
}
