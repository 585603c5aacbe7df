// The overlay over a finished song or week: its judgement counters, score and accuracy; accept
// leads on to the story menu or the free-play list.
#pragma once

#include "core/FlxSubState.h"

class ResultsScreen : public FlxSubState {
public:
    ResultsScreen() = default;

    void create() override;
    void update(double elapsed) override;
};
