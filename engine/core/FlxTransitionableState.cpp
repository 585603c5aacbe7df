// Entry/exit transition rules around the switch request.
#include "core/FlxTransitionableState.h"

#include "core/FlxG.h"
#include "core/Transition.h"

FlxTransitionableState::FlxTransitionableState(std::shared_ptr<TransitionData> in, std::shared_ptr<TransitionData> out)
    : transIn(in ? std::move(in) : defaultTransIn), transOut(out ? std::move(out) : defaultTransOut) {}

void FlxTransitionableState::create() {
    FlxState::create();
    transitionIn();
}

void FlxTransitionableState::transitionIn() {
    // The skip flag is used up here even when this state has no entry transition to skip.
    if (skipNextTransIn || !hasTransIn()) {
        skipNextTransIn = false;
        return;
    }
    // The state owns the overlay, which owns this callback; a weak pointer avoids an ownership
    // cycle.
    auto overlay = std::make_shared<Transition>(transIn, Transition::Kind::In, [weak = weak_from_this()] {
        if (auto self = std::static_pointer_cast<FlxState>(weak.lock())) self->closeSubState();
    });
    openSubState(overlay);
}

bool FlxTransitionableState::switchTo(const std::shared_ptr<FlxState>& next) {
    if (!hasTransOut()) return true;
    if (!exiting_) {
        exiting_ = true;
        transitionOut([next] { FlxG::switchState(next); });
    }
    // Normally false on the first call, as the overlay has yet to run; with skipNextTransOut the
    // finish has already happened inside transitionOut, so it is true.
    return transOutFinished_;
}

void FlxTransitionableState::transitionOut(std::function<void()> onExit) {
    onExit_ = std::move(onExit);
    if (skipNextTransOut) {
        skipNextTransOut = false;
        finishTransOut();
        return;
    }
    auto overlay = std::make_shared<Transition>(transOut, Transition::Kind::Out, [weak = weak_from_this()] {
        if (auto self = std::static_pointer_cast<FlxTransitionableState>(weak.lock())) self->finishTransOut();
    });
    openSubState(overlay);
}

void FlxTransitionableState::finishTransOut() {
    // Set before the callback, so a switchTo it leads to already gets true.
    transOutFinished_ = true;
    // Moved to a local first, so destroy() during the call cannot clear the function being run.
    if (auto done = std::move(onExit_)) done();
}

void FlxTransitionableState::destroy() {
    onExit_ = nullptr;
    FlxState::destroy();
}
