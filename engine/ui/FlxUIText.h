// A plain text label placed inside a widget group.
#pragma once

#include <string>

#include "ui/FlxUIWidget.h"

class FlxUIText : public FlxUIWidget {
public:
    FlxUIText(double x, double y, double fieldWidth, const std::string& text, int size = 8);

    FlxText& text() { return *text_; }
    void draw() override;

private:
    std::shared_ptr<FlxText> text_;
};
