// Check box: toggle, callback, then the widget event.
#include "ui/FlxUICheckBox.h"

#include "display/FlxSprite.h"
#include "text/FlxText.h"

// Flips its state on the press itself, not the release. The hit box spans the square, a 4 px gap
// and the label: 16 + 4 + 100 = 120 px with the default label width.
FlxUICheckBox::FlxUICheckBox(double x, double y, const std::string& label, double labelWidth)
    : FlxUIWidget(x, y, BOX + 4 + labelWidth, BOX) {
    box_ = makeRect(BOX, BOX, 0xFFFFFFFF);
    tick_ = makeRect(BOX - 6, BOX - 6, 0xFF202020);
    label_ = makeLabel(label, labelWidth, 8, 0xFFFFFFFF);
}

void FlxUICheckBox::update(double) {
    if (!claimPress(0, 0, width, height)) return;
    // Flipped first, so the callback and the event both see the new state.
    checked = !checked;
    if (callback) callback();
    sendEvent("click_check_box", checked);
}

void FlxUICheckBox::draw() {
    drawChild(*box_, 0, 0);
    if (checked) drawChild(*tick_, 3, 3);
    drawChild(*label_, BOX + 4, (BOX - label_->height) / 2);
}
