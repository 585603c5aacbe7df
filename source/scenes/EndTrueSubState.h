// The true ending (after "Singularity"): the ending picture and its story text; the first ACCEPT
// flashes white and shows the thank-you picture, the second returns to the main menu.
#pragma once

#include <memory>
#include <string>

#include "scenes/StoryEndingScreen.h"

class EndTrueSubState : public StoryEndingScreen {
public:
    using StoryEndingScreen::StoryEndingScreen;

    static const std::string storyText;

    std::shared_ptr<FlxSprite> thankyou;  // hidden (alpha 0) until the first ACCEPT
    std::shared_ptr<FlxSprite> white;     // the flash

    void create() override;
    void update(double elapsed) override;
};
