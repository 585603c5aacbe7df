// An overlay opened over a state: a non-transparent bgColor fills the screen behind its members,
// and close() asks the parent to close it (at the parent's next update).
#pragma once

#include <functional>
#include <memory>

#include "core/FlxState.h"

class FlxSubState : public FlxState {
public:
    explicit FlxSubState(int bgColor = 0) : bgColor(bgColor) {}

    int bgColor;  // ARGB
    std::function<void()> openCallback;
    std::function<void()> closeCallback;

    void close();
    void draw() override;
    std::shared_ptr<FlxState> parentState() const { return parent_.lock(); }

private:
    friend class FlxState;
    std::weak_ptr<FlxState> parent_;
};
