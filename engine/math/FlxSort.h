// Comparators for sorting groups: ASCENDING puts the smaller value first, DESCENDING the larger.
#pragma once

struct FlxSort {
    static constexpr int ASCENDING = -1;
    static constexpr int DESCENDING = 1;

    // order when a < b, -order when a > b, 0 when equal.
    static int byValues(int order, double a, double b) { return a < b ? order : (a > b ? -order : 0); }

    // Works on anything pointer-like to an object with a y field (shared_ptr, raw pointer).
    template <class Ptr>
    static int byY(int order, const Ptr& a, const Ptr& b) {
        return byValues(order, a->y, b->y);
    }
};
