// A 2D point or vector (world, screen or frame space as the owner says).
#pragma once

struct FlxPoint {
    double x = 0;
    double y = 0;

    FlxPoint(double x = 0, double y = 0) : x(x), y(y) {}

    FlxPoint& set(double newX = 0, double newY = 0) {
        x = newX;
        y = newY;
        return *this;
    }
    FlxPoint& add(double dx = 0, double dy = 0) { return set(x + dx, y + dy); }
    FlxPoint& subtract(double dx = 0, double dy = 0) { return set(x - dx, y - dy); }
    FlxPoint& scale(double k) { return set(x * k, y * k); }
    FlxPoint& copyFrom(const FlxPoint& p) { return set(p.x, p.y); }

    bool operator==(const FlxPoint&) const = default;
};
