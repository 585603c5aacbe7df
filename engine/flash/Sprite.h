// A display container: its vector drawing (graphics), then its children in order, offset by its
// x, y and alpha. width/height are the bounds of the drawing and the children when read.
#pragma once

#include <memory>
#include <vector>

#include "flash/DisplayObject.h"
#include "flash/Graphics.h"

class Sprite : public DisplayObject {
public:
    Graphics graphics;

    // Appends (or moves to the top) and returns the child; under the stage it receives "addedToStage".
    // This container itself or one of its ancestors is refused (traced): it would make a cycle.
    std::shared_ptr<DisplayObject> addChild(std::shared_ptr<DisplayObject> child);
    std::shared_ptr<DisplayObject> addChildAt(std::shared_ptr<DisplayObject> child, int index);
    std::shared_ptr<DisplayObject> removeChild(const std::shared_ptr<DisplayObject>& child);
    std::shared_ptr<DisplayObject> getChildAt(int index) const;  // null out of range
    int numChildren() const { return static_cast<int>(children_.size()); }
    bool contains(const std::shared_ptr<DisplayObject>& child) const;

    void enterFrame(double elapsedMs) override;
    void draw(DrawList& picture, const DisplayTransform& t) override;
    double width() const override { return bounds().width(); }
    double height() const override { return bounds().height(); }
    DisplayBounds bounds() const override;  // the drawing's and the children's, read now

protected:
    void attach(const std::shared_ptr<Sprite>& parent, const std::weak_ptr<Stage>& stage) override;
    void leaveStage() override;
    // Draws this container's own content (children come after): its graphics by default.
    virtual void drawSelf(DrawList& picture, const DisplayTransform& t) { graphics.draw(picture, t); }

    std::vector<std::shared_ptr<DisplayObject>> children_;

private:
    bool isSelfOrAncestor(const std::shared_ptr<DisplayObject>& object) const;
};
