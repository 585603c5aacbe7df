// The opening of the second story week: Zarn broods in the dark until a beep startles him, then
// the week's first song follows (or sooner, on ACCEPT).
#pragma once

#include "scenes/StoryCutscene.h"

class Cutscene2SubState : public StoryCutscene {
public:
    using StoryCutscene::StoryCutscene;

    void create() override;
};
