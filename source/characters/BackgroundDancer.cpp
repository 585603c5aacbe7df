// The limousine dancers: a 30-frame strip cut in two, restarted on every beat.
#include "characters/BackgroundDancer.h"

#include "animation/FlxAtlasFrames.h"
#include "settings/VeskEngineData.h"
#include "shell/CoolUtil.h"
#include "shell/Paths.h"

// Defines two one-shot halves of a single strip, frames 0 to 14 and 15 to 29, and lets dance()
// switch between them through danceDir.
BackgroundDancer::BackgroundDancer(double x_, double y_) : FlxSprite(x_, y_) {
    setFrames(Paths::getSparrowAtlas("limo/limoDancer", std::string("week4")));
    animation.addByIndices("danceLeft", "bg dancer sketch PINK", CoolUtil::numberArray(15), "", 24, false);
    animation.addByIndices("danceRight", "bg dancer sketch PINK", CoolUtil::numberArray(30, 15), "", 24, false);
    animation.play("danceLeft");
    if (VeskEngineData::get<bool>("antialiasing")) antialiasing = true;
}

void BackgroundDancer::dance() {
    // The flag flips before the choice, so with danceDir still false the first call plays
    // "danceRight" after the constructor's "danceLeft".
    danceDir = !danceDir;
    animation.play(danceDir ? "danceRight" : "danceLeft", true);
}
