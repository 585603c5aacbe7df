// Child list management and recursive frame/draw traversal.
#include "flash/Sprite.h"

#include <algorithm>

#include "core/Trace.h"

// Keeps an ordered list of children and passes frame ticks, drawing, bounds and stage changes down
// through it recursively. Adding goes through addChildAt, which takes a new child from its former
// parent, inserts it, then calls attach() with this container and its stage. The container must
// already be owned by a shared_ptr by then, because shared_from_this() is used. List order is
// drawing order, so later children cover earlier ones.
std::shared_ptr<DisplayObject> Sprite::addChild(std::shared_ptr<DisplayObject> child) {
    return addChildAt(std::move(child), numChildren());
}

std::shared_ptr<DisplayObject> Sprite::addChildAt(std::shared_ptr<DisplayObject> child, int index) {
    if (!child) return child;
    if (isSelfOrAncestor(child)) {
        trace("Sprite::addChild: refused a container's own ancestor (or itself) as its child");
        return child;
    }
    if (contains(child)) {  // a move within this container: no stage events
        children_.erase(std::find(children_.begin(), children_.end(), child));
        // Clamped after the erase, when the list is one shorter: with A, B, C, addChild(A) passes
        // 3, which becomes 2 and puts A last.
        children_.insert(children_.begin() + std::clamp(index, 0, numChildren()), child);
        return child;
    }
    if (auto oldParent = child->parent()) oldParent->removeChild(child);
    index = std::clamp(index, 0, numChildren());
    children_.insert(children_.begin() + index, child);
    auto self = std::static_pointer_cast<Sprite>(shared_from_this());
    child->attach(self, stage_);
    return child;
}

std::shared_ptr<DisplayObject> Sprite::removeChild(const std::shared_ptr<DisplayObject>& child) {
    const auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return child;
    children_.erase(it);
    child->detach();
    return child;
}

std::shared_ptr<DisplayObject> Sprite::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

bool Sprite::contains(const std::shared_ptr<DisplayObject>& child) const {
    return std::find(children_.begin(), children_.end(), child) != children_.end();
}

void Sprite::enterFrame(double elapsedMs) {
    // Iterates over a copy, so a child that adds or removes siblings during its frame can't
    // invalidate the loop; one added now waits for the next frame.
    const auto snapshot = children_;
    for (const auto& child : snapshot) child->enterFrame(elapsedMs);
}

void Sprite::draw(DrawList& picture, const DisplayTransform& t) {
    drawSelf(picture, t);
    const auto snapshot = children_;
    for (const auto& child : snapshot) {
        if (!child->visible || child->alpha <= 0) continue;
        // The offset is scaled by the parent and alphas multiply: with t.x 100, scale 2 and child
        // x 10, the child lands at 120.
        DisplayTransform childT{t.x + child->x * t.scale, t.y + child->y * t.scale, t.scale, t.alpha * child->alpha};
        child->draw(picture, childT);
    }
}

bool Sprite::isSelfOrAncestor(const std::shared_ptr<DisplayObject>& object) const {
    for (const DisplayObject* node = this; node; node = node->parent_.lock().get())
        if (node == object.get()) return true;
    return false;
}

DisplayBounds Sprite::bounds() const {
    DisplayBounds box = graphics.bounds();
    // Child boxes are in the child's own px, hence the shift. Hidden children count too, since
    // visible isn't consulted.
    for (const auto& child : children_) box.include(child->bounds().offset(child->x, child->y));
    return box;
}

void Sprite::attach(const std::shared_ptr<Sprite>& parent, const std::weak_ptr<Stage>& stage) {
    DisplayObject::attach(parent, stage);
    auto self = std::static_pointer_cast<Sprite>(shared_from_this());
    const auto snapshot = children_;
    for (const auto& child : snapshot) child->attach(self, stage_);
}

void Sprite::leaveStage() {
    DisplayObject::leaveStage();
    for (const auto& child : children_) child->leaveStage();
}
