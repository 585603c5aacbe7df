// The one stage and display root of the running application.
#include "flash/Lib.h"

#include "flash/Stage.h"

namespace {
std::shared_ptr<Stage> theStage;
std::shared_ptr<Sprite> theRoot;

void ensure() {
    if (theStage) return;
    theStage = Stage::create();
    theRoot = std::make_shared<Sprite>();
    theStage->addChild(theRoot);
}
}  // namespace

std::shared_ptr<Sprite> Lib::current() {
    ensure();
    return theRoot;
}

void Lib::reset() {
    if (theStage) theStage->removeAllListeners();
    theStage.reset();
    theRoot.reset();
    ensure();
}
