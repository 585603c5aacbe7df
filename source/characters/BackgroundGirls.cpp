// Pixel art, scaled up by the stage: never smoothed. The left half stops at frame 13.
#include "characters/BackgroundGirls.h"

#include "animation/FlxAtlasFrames.h"
#include "shell/CoolUtil.h"
#include "shell/Paths.h"

// Plays two halves of a crowd strip in turn, with danceDir remembering the side. Both moods use
// the same two animation names, so dance() works unchanged after the switch.
BackgroundGirls::BackgroundGirls(double x_, double y_) : FlxSprite(x_, y_) {
    setFrames(Paths::getSparrowAtlas("weeb/bgFreaks", std::string("week6")));
    addDances("BG girls group");
    animation.play("danceLeft");
}

void BackgroundGirls::addDances(const std::string& prefix) {
    animation.addByIndices("danceLeft", prefix, CoolUtil::numberArray(14), "", 24, false);
    animation.addByIndices("danceRight", prefix, CoolUtil::numberArray(30, 15), "", 24, false);
}

void BackgroundGirls::getScared() {
    // Adding the names again replaces their frames; dance() follows at once so that the new mood
    // shows without waiting for a beat.
    addDances("BG fangirls dissuaded");
    dance();
}

void BackgroundGirls::dance() {
    danceDir = !danceDir;
    animation.play(danceDir ? "danceRight" : "danceLeft", true);
}
