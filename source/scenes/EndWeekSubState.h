// The end of the first story week (after "Event Horizon"): the ending picture and its story text,
// until ACCEPT returns to the main menu. A full screen despite its name.
#pragma once

#include <string>

#include "scenes/StoryEndingScreen.h"

class EndWeekSubState : public StoryEndingScreen {
public:
    using StoryEndingScreen::StoryEndingScreen;

    static const std::string storyText;

    void create() override;
    void update(double elapsed) override;
};
