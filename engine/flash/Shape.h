// A display object that is only its vector drawing.
#pragma once

#include "flash/DisplayObject.h"
#include "flash/Graphics.h"

// Hands drawing and measuring straight to its graphics, so the size follows each shape added and
// includes the outer half of an outline's thickness.
class Shape : public DisplayObject {
public:
    Graphics graphics;

    void draw(DrawList& picture, const DisplayTransform& t) override { graphics.draw(picture, t); }
    double width() const override { return graphics.bounds().width(); }
    double height() const override { return graphics.bounds().height(); }
    DisplayBounds bounds() const override { return graphics.bounds(); }
};
