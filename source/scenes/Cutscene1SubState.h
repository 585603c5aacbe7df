// The opening of the first story week: Zarn rises into view over 11 s of timed sounds and
// animations, then the week's first song follows (or sooner, on ACCEPT).
#pragma once

#include "scenes/StoryCutscene.h"

class Cutscene1SubState : public StoryCutscene {
public:
    using StoryCutscene::StoryCutscene;

    void create() override;
};
