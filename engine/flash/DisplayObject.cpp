// Display object defaults and the stage attachment that fires "addedToStage".
#include "flash/DisplayObject.h"

#include <algorithm>

#include "flash/Sprite.h"
#include "flash/Stage.h"
#include "render/DrawList.h"
#include "text/FlxText.h"

// Gives display objects their box arithmetic, default hooks, stage attachment and text drawing.
// Boxes carry an empty flag so that unions can start from nothing. A parent passes its stage down
// through attach, which announces the arrival, and detach undoes both links.
DisplayBounds DisplayBounds::of(double left, double top, double right, double bottom) {
    return DisplayBounds{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom),
                         false};
}

void DisplayBounds::include(const DisplayBounds& other) {
    if (other.empty) return;
    // An empty box must be replaced, not merged, or its zero coordinates would pull the union
    // towards (0, 0).
    if (empty) {
        *this = other;
        return;
    }
    left = std::min(left, other.left);
    top = std::min(top, other.top);
    right = std::max(right, other.right);
    bottom = std::max(bottom, other.bottom);
}

DisplayBounds DisplayBounds::offset(double dx, double dy) const {
    if (empty) return *this;
    return DisplayBounds{left + dx, top + dy, right + dx, bottom + dy, false};
}

void DisplayObject::enterFrame(double) {}
void DisplayObject::draw(DrawList&, const DisplayTransform&) {}

DisplayBounds DisplayObject::bounds() const {
    if (width() <= 0 && height() <= 0) return {};
    return DisplayBounds::of(0, 0, width(), height());
}

void DisplayObject::attach(const std::shared_ptr<Sprite>& parent, const std::weak_ptr<Stage>& stage) {
    parent_ = parent;
    // Only a move from no live stage to a live one is announced, so a new parent under a stage
    // fires nothing. stage_ is set first so that the hook and listeners can already use stage().
    const bool arrives = stage_.expired() && !stage.expired();
    stage_ = stage;
    if (arrives) {
        onAddedToStage();
        dispatchEvent(DisplayEvent(DisplayEvent::ADDED_TO_STAGE));
    }
}

void DisplayObject::detach() {
    parent_.reset();
    leaveStage();
}

void DisplayObject::leaveStage() { stage_.reset(); }

void DisplayObject::drawText(const FlxText& label, DrawList& picture, const DisplayTransform& t) const {
    if (!visible) return;
    label.forEachQuad([&](const QuadDraw& local) {
        // Works on a copy, so the label's own quad keeps its local corners and alpha.
        QuadDraw quad = local;
        for (Vec2& c : quad.corners) c = Vec2{float(t.x + c.x * t.scale), float(t.y + c.y * t.scale)};
        quad.color.alphaMultiplier *= float(t.alpha);
        picture.add(quad);
    });
}
