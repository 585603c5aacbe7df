// The stage is its own stage: children added to it are on the stage at once.
#include "flash/Stage.h"

std::shared_ptr<Stage> Stage::create() {
    auto stage = std::make_shared<Stage>();
    stage->stage_ = stage;
    return stage;
}
