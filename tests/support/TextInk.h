// Where a text's ink (letters and outline) lands in the game picture: the pixels that change when the
// text is hidden, on two frames of no elapsed time so nothing else moves between them.
#pragma once

#include <algorithm>
#include <climits>
#include <cstdlib>

#include <gtest/gtest.h>

#include "support/TestHarness.h"
#include "text/FlxText.h"

struct InkBox {
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;  // picture px, inclusive
    bool empty() const { return right < left; }
    int width() const { return empty() ? 0 : right - left + 1; }
    int height() const { return empty() ? 0 : bottom - top + 1; }
};

// Leaves the text shown.
inline InkBox textInk(TestHarness& harness, FlxText& text) {
    text.visible = true;
    harness.step(0);
    const auto shown = harness.picture();
    text.visible = false;
    harness.step(0);
    const auto hidden = harness.picture();
    text.visible = true;
    InkBox box;
    for (int y = 0; y < shown.height; ++y)
        for (int x = 0; x < shown.width; ++x) {
            const size_t i = (static_cast<size_t>(y) * shown.width + x) * 4;
            bool differs = false;
            for (size_t c = 0; c < 3; ++c) differs |= std::abs(int(shown.rgba[i + c]) - int(hidden.rgba[i + c])) > 8;
            if (!differs) continue;
            box.left = std::min(box.left, x), box.right = std::max(box.right, x);
            box.top = std::min(box.top, y), box.bottom = std::max(box.bottom, y);
        }
    return box;
}

// The text's ink where it stands and with the text lifted by liftPx, where nothing cuts it; the text is
// put back where it stood.
struct InkInPlaceAndLifted {
    InkBox inPlace, lifted;
};

inline InkInPlaceAndLifted inkInPlaceAndLifted(TestHarness& harness, FlxText& text, double liftPx = 100) {
    InkInPlaceAndLifted ink;
    ink.inPlace = textInk(harness, text);
    text.y -= liftPx;
    ink.lifted = textInk(harness, text);
    text.y += liftPx;
    return ink;
}

// The text shows whole where it stands: its ink there is as tall and as wide as when lifted.
inline void expectShowsWhole(const InkInPlaceAndLifted& ink) {
    ASSERT_FALSE(ink.lifted.empty());
    EXPECT_EQ(ink.inPlace.height(), ink.lifted.height()) << "ink rows " << ink.inPlace.top << ".." << ink.inPlace.bottom;
    EXPECT_EQ(ink.inPlace.width(), ink.lifted.width()) << "ink columns " << ink.inPlace.left << ".." << ink.inPlace.right;
}
