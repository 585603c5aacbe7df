// A number field with − and + buttons. A click steps by `step`; a typed number confirmed by ENTER or
// by leaving the field does the same: the value is clamped to min–max, rounded to `decimals`, shown,
// and "change_numeric_stepper" is sent. Setting the value by code shows it and sends nothing.
#pragma once

#include <memory>

#include "ui/FlxUIWidget.h"

class FlxUIInputText;
class FlxUIButton;

class FlxUINumericStepper : public FlxUIWidget {
public:
    static constexpr int FIELD_WIDTH = 30, BUTTON = 16;  // px: 62 in all, beside a label 64 px to its right

    FlxUINumericStepper(double x, double y, double step = 1, double value = 0, double min = -999, double max = 999,
                        int decimals = 0);

    double stepSize, min, max;
    int decimals;

    double value() const { return value_; }
    void setValue(double value);  // clamped and rounded, shown; no event
    FlxUIInputText& field() { return *field_; }

    void update(double elapsed) override;
    void draw() override;
    void destroy() override;

private:
    double normalized(double value) const;
    void change(double value);  // a user change: set, show, send
    void confirmTyped();

    double value_ = 0;
    std::shared_ptr<FlxUIInputText> field_;
    std::shared_ptr<FlxSprite> minusFace_, plusFace_;
    std::shared_ptr<FlxText> minusLabel_, plusLabel_;
};
