// The overlay that plays a TransitionData: the entry transition uncovers the screen, the exit
// transition covers it; finish runs once at the end. Drawn on the topmost shown camera, over everything.
#pragma once

#include <functional>
#include <memory>

#include "core/FlxSubState.h"
#include "core/TransitionData.h"

class Transition : public FlxSubState {
public:
    enum class Kind { In, Out };

    Transition(std::shared_ptr<TransitionData> data, Kind kind, std::function<void()> finish);

    void update(double elapsed) override;
    void draw() override;

    double progress() const;  // 0..1
    Kind kind() const { return kind_; }
    bool finished() const { return finished_; }

private:
    std::shared_ptr<TransitionData> data_;
    Kind kind_;
    std::function<void()> finish_;
    double elapsed_ = 0;  // s
    bool finished_ = false;
};
