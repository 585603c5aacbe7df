// Picture, bobbing story text and leave of the story endings.
#include "scenes/StoryEndingScreen.h"

#include <algorithm>

#include "core/FlxG.h"
#include "display/FlxSprite.h"
#include "menus/MainMenuState.h"
#include "rhythm/Conductor.h"
#include "shell/Paths.h"
#include "text/FlxText.h"
#include "tween/FlxTimer.h"
#include "tween/FlxTween.h"

namespace {
constexpr double bobPx = 15;
constexpr double bobEveryS = 3.4;
constexpr double bobMoveS = 3.3;
// The story is laid out for 28 px: when the font is wider or taller than that (every line must stay
// whole and the last one on screen at the lowest point of the bob), the size steps down until it fits.
void fitOnScreen(FlxText& text, double lowestY) {
    const size_t lines = std::count(text.text().begin(), text.text().end(), '\n') + 1;
    const auto fits = [&] { return text.layout().lines.size() == lines && lowestY + text.height <= FlxG::height; };
    while (!fits() && text.size() > 12) text.setSize(text.size() - 1);
}

}  // namespace

std::shared_ptr<FlxSprite> StoryEndingScreen::addPicture(const std::string& key) {
    auto picture = std::make_shared<FlxSprite>(0, 0);
    picture->loadGraphic(Paths::image(key, "shared"));
    picture->antialiasing = true;
    picture->screenCenter();
    add(picture);
    return picture;
}

void StoryEndingScreen::addStoryText(const std::string& text, double topY) {
    txt = std::make_shared<FlxText>(0, topY, FlxG::width, text, 28);
    txt->setFormat("Tide Mono", 28, static_cast<int>(0xFFC8C8C8u), "center");
    txt->setBorderStyle(FlxTextBorderStyle::OUTLINE, static_cast<int>(0xFF000000u), 4);
    fitOnScreen(*txt, topY + bobPx);
    txt->screenCenter(FlxAxes::X);
    add(txt);

    // It rests 3.4 s at the top, moves down in 3.3 s, rests 0.1 s, moves back, and so on.
    const double bottomY = topY + bobPx;
    std::make_shared<FlxTimer>()->start(bobEveryS, [text = txt, topY, bottomY](FlxTimer&) {
        const double to = text->y == bottomY ? topY : bottomY;
        FlxTween::tween(text, {{"y", to}}, bobMoveS, {.ease = FlxEase::quadInOut});
    }, 0);
}

void StoryEndingScreen::leave() {
    transIn = FlxTransitionableState::defaultTransIn;
    transOut = FlxTransitionableState::defaultTransOut;
    Conductor::changeBPM(120);
    FlxG::switchState(std::make_shared<MainMenuState>());
}
