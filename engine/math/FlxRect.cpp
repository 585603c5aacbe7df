// Rectangle geometry and its text form.
#include "math/FlxRect.h"

#include "reflect/Value.h"

#include <algorithm>

// Geometry on a stored corner and size, with the edges derived on each call. The tests treat edges
// differently: containsPoint includes all four, while overlaps needs a shared area, so touching
// rectangles do not overlap.
FlxRect& FlxRect::set(double newX, double newY, double newWidth, double newHeight) {
    x = newX;
    y = newY;
    width = newWidth;
    height = newHeight;
    return *this;
}

bool FlxRect::containsPoint(double px, double py) const {
    return px >= left() && px <= right() && py >= top() && py <= bottom();
}

bool FlxRect::overlaps(const FlxRect& other) const {
    return other.right() > left() && other.left() < right() && other.bottom() > top() && other.top() < bottom();
}

FlxRect FlxRect::intersection(const FlxRect& other) const {
    const double l = std::max(left(), other.left());
    const double t = std::max(top(), other.top());
    const double r = std::min(right(), other.right());
    const double b = std::min(bottom(), other.bottom());
    // Each axis is clamped separately: spans 0-10 and 15-20 give width 0 at x 15, while the height
    // may still be positive.
    return FlxRect(l, t, std::max(0.0, r - l), std::max(0.0, b - t));
}

std::string FlxRect::toString() const {
    return "(x: " + Dyn::toString(Value(x)) + " | y: " + Dyn::toString(Value(y)) + " | w: " +
           Dyn::toString(Value(width)) + " | h: " + Dyn::toString(Value(height)) + ")";
}
