// The frame-rate counter drawn over the game: "FPS: N", N = frames drawn during the last 1000 ms,
// refreshed when N changes; font "_sans" at 12 px.
#pragma once

#include <deque>
#include <memory>

#include "flash/DisplayObject.h"

class FlxText;

class FPS : public DisplayObject {
public:
    // color: RGB (an alpha byte is ignored). The text reads "FPS: " until the first count.
    FPS(double x = 10, double y = 10, int color = 0x000000);

    int currentFPS() const { return currentFPS_; }
    int textColor() const { return textColor_; }
    void setTextColor(int rgb);
    const std::string& text() const;

    void enterFrame(double elapsedMs) override;  // counts this frame
    void draw(DrawList& picture, const DisplayTransform& t) override;
    double width() const override;
    double height() const override;

private:
    std::shared_ptr<FlxText> label_;
    std::deque<double> frameTimes_;  // ms on the monotonic clock, oldest first
    int currentFPS_ = 0;
    int textColor_;
};
