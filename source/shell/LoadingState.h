// Switching to a screen that may draw on a story week's assets: the week's library becomes the
// current level first, and the music can be stopped. A song screen starts once the pictures its
// set-up uses (and a StepMania song's track) are decoded on loaders (the current screen runs on
// meanwhile).
#pragma once

#include <memory>

class FlxState;

class LoadingState {
public:
    static std::shared_ptr<FlxState> getNextState(std::shared_ptr<FlxState> target, bool stopMusic = false);
    static void loadAndSwitchState(std::shared_ptr<FlxState> target, bool stopMusic = false);

private:
    static void decodeAhead(FlxState& target);
};
