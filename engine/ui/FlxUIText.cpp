// Text label widget.
#include "ui/FlxUIText.h"

#include "text/FlxText.h"

// Wraps a text label as a widget, built with no size and then given the label's own width and
// height.
FlxUIText::FlxUIText(double x, double y, double fieldWidth, const std::string& text, int size)
    : FlxUIWidget(x, y, 0, 0), text_(makeLabel(text, fieldWidth, size, 0xFFFFFFFF)) {
    setSize(text_->width, text_->height);
}

void FlxUIText::draw() { drawChild(*text_, 0, 0); }
