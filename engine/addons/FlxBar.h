// A progress bar: an empty and a filled colour, filled in numDivisions steps by the value of a
// parent's property (read by name each update) within [min, max].
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "addons/FlxBarFillDirection.h"
#include "display/FlxSprite.h"

class FlxBar : public FlxSprite {
public:
    FlxBar(double x = 0, double y = 0, FlxBarFillDirection direction = FlxBarFillDirection::LEFT_TO_RIGHT,
           int width = 100, int height = 10, std::shared_ptr<FlxBasic> parentRef = nullptr,
           const std::string& variable = "", double min = 0, double max = 100, bool showBorder = false);

    FlxBarFillDirection fillDirection;
    int numDivisions = 100;  // the filled length moves in steps of 1/numDivisions
    int emptyColor = int(0xFF005100u);
    int fillColor = int(0xFF00F400u);
    int borderColor = FlxColor::WHITE;
    bool showBorder;

    FlxBar& createFilledBar(int emptyArgb, int fillArgb, bool showBorder = false, int borderArgb = FlxColor::WHITE);

    // The source of the value: a parent's property by name, or a function (takes precedence).
    void setParent(std::shared_ptr<FlxBasic> parentRef, const std::string& variable);
    void setValueSource(std::function<double()> source) { valueSource_ = std::move(source); }

    double min() const { return min_; }
    double max() const { return max_; }
    void setRange(double min, double max);
    double value() const { return value_; }
    void setValue(double value) { value_ = value; }
    double percent() const;  // (value − min)/(max − min)·100 clamped to 0..100; 0 when max ≤ min
    void setPercent(double percent);
    double filledLength() const;  // px of the bar now filled: percent() of the width inside the border
    double innerWidth() const;    // px: the width, less 1 px each side for a border

    void update(double elapsed) override;  // reads the parent's value
    void draw() override;

private:
    void solidRect(double left, double top, double right, double bottom, int argb) const;

    std::weak_ptr<FlxBasic> parent_;
    std::string variable_;
    std::function<double()> valueSource_;
    double min_, max_;
    double value_;
};
