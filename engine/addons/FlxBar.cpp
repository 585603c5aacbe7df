// Progress bar: value from the parent's property, stepped fill length, solid quads.
#include "addons/FlxBar.h"

#include <algorithm>
#include <cmath>

#include "reflect/Reflect.h"

// Turns a number into a partly filled rectangle. The value starts at min and is refreshed by
// update from a function or a parent's property; percent() scales it to the range, filledLength()
// rounds that down to a step, and draw() submits the resulting rectangles through solidRect. The
// value itself may lie outside the range, since clamping happens when the percentage is taken.
FlxBar::FlxBar(double x_, double y_, FlxBarFillDirection direction, int w, int h, std::shared_ptr<FlxBasic> parentRef,
               const std::string& variable, double min, double max, bool border)
    : FlxSprite(x_, y_), fillDirection(direction), showBorder(border), min_(min), max_(max), value_(min) {
    frameWidth = std::max(0, w);
    frameHeight = std::max(0, h);
    width = frameWidth;
    height = frameHeight;
    centerOrigin();
    setParent(std::move(parentRef), variable);
}

FlxBar& FlxBar::createFilledBar(int emptyArgb, int fillArgb, bool border, int borderArgb) {
    emptyColor = emptyArgb;
    fillColor = fillArgb;
    showBorder = border;
    borderColor = borderArgb;
    return *this;
}

// Only a weak reference is kept, so the bar does not keep its parent alive. The value changes at
// the next update, and stays at its last reading once the parent is gone.
void FlxBar::setParent(std::shared_ptr<FlxBasic> parentRef, const std::string& variable) {
    parent_ = parentRef;
    variable_ = variable;
}

void FlxBar::setRange(double min, double max) {
    min_ = min;
    max_ = max;
    // std::clamp needs its lower bound first, so a reversed range such as 100 to 0 is put in order
    // here.
    value_ = std::clamp(value_, std::min(min, max), std::max(min, max));
}

double FlxBar::percent() const {
    if (max_ <= min_) return 0;
    double p = (value_ - min_) / (max_ - min_) * 100;
    return std::isnan(p) ? 0 : std::clamp(p, 0.0, 100.0);  // a NaN value (a broken field) shows empty
}

void FlxBar::setPercent(double p) {
    // An empty or reversed range has no position to map to, so the value is left alone.
    if (max_ > min_) value_ = min_ + std::clamp(p, 0.0, 100.0) / 100 * (max_ - min_);
}

double FlxBar::filledLength() const {
    int steps = std::max(1, numDivisions);
    // With 10 divisions, 37 % and an inner width of 98, floor(3.7) = 3 steps give 3 / 10 * 98 =
    // 29.4 px. At least one step is forced, which avoids dividing by zero.
    return std::floor(percent() / 100 * steps) / steps * innerWidth();
}

double FlxBar::innerWidth() const { return std::max(0.0, frameWidth - (showBorder ? 2.0 : 0.0)); }

void FlxBar::update(double elapsed) {
    if (destroyed()) return;
    if (valueSource_) {
        value_ = valueSource_();
    } else if (auto parent = parent_.lock(); parent && !variable_.empty()) {
        Dynamic read = Reflect::getProperty(parent, variable_);
        // A null reading keeps the previous value instead of dropping the bar to zero.
        if (!read.isNull()) value_ = read.toFloat();
    }
    FlxSprite::update(elapsed);
}

void FlxBar::solidRect(double left, double top, double right, double bottom, int argb) const {
    // A fill of zero length ends here, so an empty bar submits no fill quad.
    if (right <= left || bottom <= top) return;
    QuadDraw quad;
    quad.corners = frameRectToWorld(left, top, right, bottom);
    // The bar's own colour tints every part.
    auto channel = [&](int shift) { return ((uint32_t(argb) >> shift) & 0xFF) * ((uint32_t(color) >> shift) & 0xFF) / 255; };
    // Channels multiply on a 0..255 scale: 244 tinted by 128 gives 244 * 128 / 255 = 122.
    uint32_t rgb = channel(16) << 16 | channel(8) << 8 | channel(0);
    quad.color = ColorTransform::tint(rgb, float(std::clamp(alpha, 0.0, 1.0) * (uint32_t(argb) >> 24) / 255.0));
    quad.blend = blend;
    submit(quad);
}

void FlxBar::draw() {
    if (destroyed() || !exists || !visible || alpha <= 0) return;
    double inset = showBorder ? 1 : 0;
    // The border is a full-size rectangle, and the parts drawn after it leave a 1 px rim
    // uncovered.
    if (showBorder) solidRect(0, 0, frameWidth, frameHeight, borderColor);
    double left = inset, right = frameWidth - inset, top = inset, bottom = frameHeight - inset;
    solidRect(left, top, right, bottom, emptyColor);
    double filled = filledLength();
    if (fillDirection == FlxBarFillDirection::LEFT_TO_RIGHT) solidRect(left, top, left + filled, bottom, fillColor);
    else solidRect(right - filled, top, right, bottom, fillColor);
}
