// The rare pause screen that ends the song: two buttons, replay (the same song again) and cancel
// (the main menu), toggled with left and right.
#pragma once

#include <memory>

#include "shell/MusicBeatState.h"

class FlxSprite;

class AltPauseState : public MusicBeatState {
public:
    AltPauseState() = default;

    std::shared_ptr<FlxSprite> replayButton;
    std::shared_ptr<FlxSprite> cancelButton;
    bool replaySelect = false;  // the replay button is the selected one

    void create() override;
    void changeThing();  // flips the selection; the selected button shows its frame 1
    void update(double elapsed) override;
};
