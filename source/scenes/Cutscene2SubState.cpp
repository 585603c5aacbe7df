// The second week's opening timeline (seconds after create).
#include "scenes/Cutscene2SubState.h"

#include "display/FlxSprite.h"

// Schedules the scene in seconds counted from create: ambience at once, the second animation at
// 3.2 s, a beep at 5.1 s and the startled animation at 5.8 s.
void Cutscene2SubState::create() {
    MusicBeatState::create();

    auto scene = addAnimated(0, 0, "week2_cutscene",
                             {{"anim1", "Cutscene First", 10, true},
                              {"anim2", "Cutscene Second", 12, false},
                              {"anim3", "Cutscene Third", 12, false}},
                             1.1, FlxAxes::XY);

    playSound("Ambience", 0.8);
    addSkipHint();

    at(3.2, [scene] { scene->animation.play("anim2", true); });
    at(5.1, [] { playSound("BfBeep", 1); });
    at(5.8, [scene] {
        scene->animation.play("anim3", true);
        playSound("ZarnSurprised", 1.2);
    });
    // Alpha 0 hides the picture but keeps the sprite, so the 3.6 s left until 11 s pass without
    // it.
    at(7.4, [scene] {
        scene->alpha = 0;
        playSound("Cutaway", 1);
    });
    leaveAt(11);
}
