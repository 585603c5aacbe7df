// Push button: press arms it, release over it fires.
#include "ui/FlxUIButton.h"

#include "core/FlxG.h"
#include "display/FlxSprite.h"
#include "input/FlxMouse.h"
#include "text/FlxText.h"

// Arms on a claimed press and waits for the release; the action runs only if the pointer is still
// inside then, so dragging off before letting go cancels it. The armed flag also picks the face
// drawn.
FlxUIButton::FlxUIButton(double x, double y, const std::string& label, std::function<void()> click)
    : FlxUIWidget(x, y, WIDTH, HEIGHT), onClick(std::move(click)) {
    face_ = makeRect(WIDTH, HEIGHT, 0xFFC8C8C8);
    pressedFace_ = makeRect(WIDTH, HEIGHT, 0xFF9A9A9A);
    label_ = makeLabel(label, WIDTH);
    label_->setAlignment("center");
}

const std::string& FlxUIButton::label() const { return label_->text(); }

void FlxUIButton::update(double) {
    if (claimPress(0, 0, width, height)) armed_ = true;
    if (armed_ && FlxG::mouse.justReleased()) {
        armed_ = false;
        if (pointerIn(0, 0, width, height) && onClick) onClick();
    } else if (armed_ && !FlxG::mouse.pressed()) {
        // The button is up though this update saw no release, so the press is dropped and a later
        // release cannot fire it.
        armed_ = false;
    }
}

void FlxUIButton::draw() {
    drawChild(armed_ ? *pressedFace_ : *face_, 0, 0);
    drawChild(*label_, 0, (HEIGHT - label_->height) / 2);
}
