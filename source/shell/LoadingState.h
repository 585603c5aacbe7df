// Switching to a screen that may draw on a story week's assets: the week's library becomes the
// current level first, and the music can be stopped.
#pragma once

#include <memory>

class FlxState;

class LoadingState {
public:
    static std::shared_ptr<FlxState> getNextState(std::shared_ptr<FlxState> target, bool stopMusic = false);
    static void loadAndSwitchState(std::shared_ptr<FlxState> target, bool stopMusic = false);
};
