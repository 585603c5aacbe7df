// Numeric stepper: button steps, typed values and the change event.
#include "ui/FlxUINumericStepper.h"

#include <algorithm>
#include <cmath>

#include "display/FlxSprite.h"
#include "reflect/Value.h"
#include "sys/Std.h"
#include "text/FlxText.h"
#include "ui/FlxUIInputText.h"

// Joins a text field and two buttons around one number. Button presses and confirmed text both end
// in change, which has setValue normalize the number and write it back to the field, then sends
// the event. The field belongs to no group, so the stepper itself hands it origin and scroll
// factor before each update and draw, and its cameras before each draw.
FlxUINumericStepper::FlxUINumericStepper(double x, double y, double step, double value, double min_, double max_,
                                         int decimals_)
    : FlxUIWidget(x, y, FIELD_WIDTH + 2 * BUTTON, BUTTON), stepSize(step), min(min_), max(max_),
      decimals(decimals_) {
    field_ = std::make_shared<FlxUIInputText>(0, 0, FIELD_WIDTH, "", 8);
    field_->height = BUTTON;
    // ENTER also takes the focus away, so leaving the field is the one place a typed value lands.
    field_->onFocusLost = [this] { confirmTyped(); };
    minusFace_ = makeRect(BUTTON, BUTTON, 0xFFC8C8C8);
    plusFace_ = makeRect(BUTTON, BUTTON, 0xFFC8C8C8);
    minusLabel_ = makeLabel("-", BUTTON, 12);  // a larger glyph: at 8 px the minus is a single faint row
    minusLabel_->setAlignment("center");
    plusLabel_ = makeLabel("+", BUTTON, 12);
    plusLabel_->setAlignment("center");
    setValue(value);
}

double FlxUINumericStepper::normalized(double v) const {
    // std::clamp requires that min is not above max.
    v = std::clamp(v, min, max);
    // With 2 decimals, 1.237 becomes floor(123.7 + 0.5) / 100 = 1.24. With 0 decimals, -0.5
    // becomes 0, as halves go towards the larger number.
    const double scale = std::pow(10.0, decimals);
    return std::floor(v * scale + 0.5) / scale;  // halves up
}

void FlxUINumericStepper::setValue(double v) {
    value_ = normalized(v);
    field_->setText(Dyn::formatFloat(value_));
}

void FlxUINumericStepper::change(double v) {
    setValue(v);
    sendEvent("change_numeric_stepper", value_);
}

void FlxUINumericStepper::confirmTyped() {
    const double typed = Std::parseFloat(field_->text());
    if (std::isnan(typed)) {
        field_->setText(Dyn::formatFloat(value_));  // not a number: the old value stays
        return;
    }
    change(typed);
}

void FlxUINumericStepper::update(double elapsed) {
    field_->origin.set(worldX(), worldY());
    field_->scrollFactor = scrollFactor;
    if (claimPress(FIELD_WIDTH, 0, BUTTON, BUTTON)) change(value_ - stepSize);
    if (claimPress(FIELD_WIDTH + BUTTON, 0, BUTTON, BUTTON)) change(value_ + stepSize);
    field_->update(elapsed);
}

void FlxUINumericStepper::draw() {
    // Repeated from update, so the field follows the stepper even if it moved since then.
    field_->origin.set(worldX(), worldY());
    field_->scrollFactor = scrollFactor;
    field_->setCameras(cameras());
    field_->draw();
    drawChild(*minusFace_, FIELD_WIDTH, 0);
    drawChild(*minusLabel_, FIELD_WIDTH, std::floor((BUTTON - minusLabel_->height) / 2));
    drawChild(*plusFace_, FIELD_WIDTH + BUTTON, 0);
    drawChild(*plusLabel_, FIELD_WIDTH + BUTTON, std::floor((BUTTON - plusLabel_->height) / 2));
}

void FlxUINumericStepper::destroy() {
    // The callback captures this, so it is unhooked before the teardown and cannot call back into
    // the stepper.
    field_->onFocusLost = nullptr;
    field_->destroy();
    FlxUIWidget::destroy();
}
