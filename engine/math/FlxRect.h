// An axis-aligned rectangle: position of the top-left corner plus size, in the owner's space.
#pragma once

#include <string>

struct FlxRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    FlxRect(double x = 0, double y = 0, double width = 0, double height = 0)
        : x(x), y(y), width(width), height(height) {}

    FlxRect& set(double newX = 0, double newY = 0, double newWidth = 0, double newHeight = 0);

    double left() const { return x; }
    double right() const { return x + width; }
    double top() const { return y; }
    double bottom() const { return y + height; }
    bool isEmpty() const { return width <= 0 || height <= 0; }

    bool containsPoint(double px, double py) const;
    bool overlaps(const FlxRect& other) const;
    // The overlapping part (empty size when the two do not overlap).
    FlxRect intersection(const FlxRect& other) const;

    // "(x: X | y: Y | w: W | h: H)" with numbers as Std::string writes them.
    std::string toString() const;

    bool operator==(const FlxRect&) const = default;
};
