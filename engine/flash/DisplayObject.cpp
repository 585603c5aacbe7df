// Display object defaults and the stage attachment that fires "addedToStage".
#include "flash/DisplayObject.h"

#include "flash/Sprite.h"
#include "flash/Stage.h"

void DisplayObject::enterFrame(double) {}
void DisplayObject::draw(DrawList&, const DisplayTransform&) {}

void DisplayObject::attach(const std::shared_ptr<Sprite>& parent, const std::weak_ptr<Stage>& stage) {
    parent_ = parent;
    const bool arrives = stage_.expired() && !stage.expired();
    stage_ = stage;
    if (arrives) {
        onAddedToStage();
        dispatchEvent(DisplayEvent(DisplayEvent::ADDED_TO_STAGE));
    }
}

void DisplayObject::detach() {
    parent_.reset();
    stage_.reset();
}
