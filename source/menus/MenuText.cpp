// Edge lines of the menu screens.
#include "menus/MenuText.h"

#include "core/FlxG.h"
#include "core/FlxState.h"
#include "display/FlxSprite.h"
#include "math/FlxColor.h"
#include "text/FlxText.h"
#include "tween/FlxEase.h"
#include "tween/FlxTween.h"

// Builds the outlined text lines of the menu screens; slideIn reuses edgeLine for its text and
// moves that line and its dark band together.
std::shared_ptr<FlxText> MenuText::edgeLine(double y, const std::string& text) {
    auto line = std::make_shared<FlxText>(5, y, 0, text, 12);
    line->scrollFactor.set(0, 0);
    line->setFormat("Tide Mono", 16, FlxColor::WHITE, "left", FlxTextBorderStyle::OUTLINE, FlxColor::BLACK);
    return line;
}

MenuText::Band MenuText::slideIn(FlxState& screen, const std::string& text) {
    const double below = FlxG::height + 40, rest = FlxG::height - 18.0;
    Band band{edgeLine(below, text), std::make_shared<FlxSprite>(-30, below)};
    band.border->makeGraphic(static_cast<int>(band.text->width + 900), static_cast<int>(band.text->height + 600),
                             FlxColor::BLACK);
    band.border->setAlpha(0.5);
    // The band goes in before the text, so the text draws on top of it.
    screen.add(band.border);
    screen.add(band.text);
    // Both tweens share target, length and easing, which keeps the text on its band throughout.
    FlxTween::tween(band.text, {{"y", rest}}, 2, {.ease = FlxEase::elasticInOut});
    FlxTween::tween(band.border, {{"y", rest}}, 2, {.ease = FlxEase::elasticInOut});
    return band;
}
