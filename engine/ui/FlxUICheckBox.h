// A check box with a label: a click on the box or the label toggles it, runs callback, then sends
// "click_check_box". Setting `checked` by code sends nothing.
#pragma once

#include <functional>
#include <string>

#include "ui/FlxUIWidget.h"

class FlxUICheckBox : public FlxUIWidget {
public:
    static constexpr int BOX = 16;  // px

    FlxUICheckBox(double x, double y, const std::string& label, double labelWidth = 100);

    bool checked = false;
    std::function<void()> callback;
    const FlxText& getLabel() const { return *label_; }

    void update(double elapsed) override;
    void draw() override;

private:
    std::shared_ptr<FlxSprite> box_, tick_;
    std::shared_ptr<FlxText> label_;
};
