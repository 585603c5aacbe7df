// Widget pointer tests, press claiming, child drawing and the event bus to the current screen.
#include "ui/FlxUIWidget.h"

#include "core/FlxG.h"
#include "core/FlxState.h"
#include "core/FlxUIState.h"
#include "display/FlxSprite.h"
#include "input/FlxMouse.h"
#include "text/FlxText.h"

// Gives widgets their pointer tests, child drawing and event sending. Two values shared by all
// widgets settle who gets a click: the number of the press last taken and the widget whose list is
// open. The first claimPress to succeed takes the press, so update order decides between
// overlapping widgets, except where an open list lies under the pointer.
long FlxUIWidget::takenPress_ = 0;
const FlxUIWidget* FlxUIWidget::openOverlay_ = nullptr;

FlxPoint FlxUIWidget::pointer() const { return FlxG::mouse.getWorldPosition(nullptr, scrollFactor); }

bool FlxUIWidget::pointerIn(double localX, double localY, double w, double h) const {
    const FlxPoint p = pointer();
    const double left = worldX() + localX, top = worldY() + localY;
    // The right and bottom edges are left out, so adjoining rows or tabs cannot both match.
    return p.x >= left && p.x < left + w && p.y >= top && p.y < top + h;
}

bool FlxUIWidget::claimPress(double localX, double localY, double w, double h) const {
    if (!FlxG::mouse.justPressed() || takenPress_ == FlxG::mouse.pressCount) return false;
    if (!pointerIn(localX, localY, w, h)) return false;
    // The press is left unclaimed here, so the list's owner can still take it later in the same
    // update.
    if (openOverlay_ && openOverlay_ != this && openOverlay_->pointerOnOverlay()) return false;
    takenPress_ = FlxG::mouse.pressCount;
    return true;
}

void FlxUIWidget::drawChild(FlxSprite& child, double localX, double localY) const {
    child.x = worldX() + localX;
    child.y = worldY() + localY;
    child.scrollFactor = scrollFactor;
    child.setCameras(cameras());
    child.draw();
}

void FlxUIWidget::sendEvent(const std::string& eventName, const nlohmann::ordered_json& data) {
    // On a screen that is not a FlxUIState the event is dropped.
    if (auto screen = std::dynamic_pointer_cast<FlxUIState>(FlxG::state))
        screen->getEvent(eventName, shared_from_this(), data);
}

std::shared_ptr<FlxSprite> FlxUIWidget::makeRect(int w, int h, int argb) {
    auto rect = std::make_shared<FlxSprite>();
    rect->makeGraphic(w, h, argb);  // solid graphics are shared by size and colour
    return rect;
}

std::shared_ptr<FlxText> FlxUIWidget::makeLabel(const std::string& text, double fieldWidth, int size, int argb) {
    auto label = std::make_shared<FlxText>(0, 0, fieldWidth, text, size);
    label->color = argb;
    return label;
}
