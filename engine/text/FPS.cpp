// Frame counting over a sliding 1000 ms window and drawing the label's glyph quads over the game.
#include "text/FPS.h"

#include "core/MonotonicClock.h"
#include "text/FlxText.h"

// Each enterFrame call stamps the monotonic clock into a queue and drops stamps 1000 ms old or
// older, so the queue's length is the count. The label is laid out again only when that count
// changes; draw reuses its current quads.
FPS::FPS(double x_, double y_, int color) : label_(std::make_shared<FlxText>(0, 0, 0, "FPS: ", 12)) {
    x = x_;
    y = y_;
    label_->setFont("_sans");
    setTextColor(color);
}

void FPS::setTextColor(int rgb) {
    textColor_ = rgb;
    label_->color = rgb;
}
const std::string& FPS::text() const { return label_->text(); }
double FPS::width() const { return label_->width; }
double FPS::height() const { return label_->height; }

void FPS::enterFrame(double) {
    double now = MonotonicClock::nowMs();
    frameTimes_.push_back(now);
    while (!frameTimes_.empty() && frameTimes_.front() <= now - 1000) frameTimes_.pop_front();
    int count = int(frameTimes_.size());
    // The stamp just pushed makes count at least 1, so the first call differs from the initial 0.
    if (count == currentFPS_) return;
    currentFPS_ = count;
    label_->setText("FPS: " + std::to_string(count));
}

void FPS::draw(DrawList& picture, const DisplayTransform& t) { drawText(*label_, picture, t); }
