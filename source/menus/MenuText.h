// The small outlined lines along a menu screen's edge, and the bottom line that slides in on its band.
#pragma once

#include <memory>
#include <string>

class FlxSprite;
class FlxState;
class FlxText;

struct MenuText {
    // An outlined 16 px line at (5, y), fixed to the screen.
    static std::shared_ptr<FlxText> edgeLine(double y, const std::string& text);

    struct Band {
        std::shared_ptr<FlxText> text;
        std::shared_ptr<FlxSprite> border;  // half-dark, behind the text
    };
    // A bottom line on its band, added to `screen`: both start below the screen and spring up to
    // 18 px above its bottom over 2 s.
    static Band slideIn(FlxState& screen, const std::string& text);
};
