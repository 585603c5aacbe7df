// An 80×20 push button: onClick runs when the left button is released over it after being pressed on it.
#pragma once

#include <functional>
#include <string>

#include "ui/FlxUIWidget.h"

class FlxUIButton : public FlxUIWidget {
public:
    static constexpr int WIDTH = 80, HEIGHT = 20;  // px

    FlxUIButton(double x, double y, const std::string& label, std::function<void()> onClick = {});

    std::function<void()> onClick;
    const std::string& label() const;

    void update(double elapsed) override;
    void draw() override;

private:
    std::shared_ptr<FlxSprite> face_, pressedFace_;
    std::shared_ptr<FlxText> label_;
    bool armed_ = false;  // pressed on the button, not yet released
};
