// The first week's opening timeline (seconds after create).
#include "scenes/Cutscene1SubState.h"

#include "display/FlxSprite.h"
#include "tween/FlxTween.h"

void Cutscene1SubState::create() {
    MusicBeatState::create();

    // It waits below the screen until it rises, so its top edge ends at y 0.
    auto scene = addAnimated(0, 1500, "week1_cutscene",
                             {{"anim1", "Cutscene First", 12, false},
                              {"anim2", "Cutscene Second", 12, false},
                              {"anim3", "Cutscene Third", 12, false}},
                             1.1, FlxAxes::X);

    addSkipHint();

    at(0.3, [] { playSound("ZarnVoiceline1", 0.8); });
    at(2.2, [] { playSound("Whoosh", 1); });
    at(3.3, [scene] { FlxTween::tween(scene, {{"y", 0}}, 3.0, {.ease = FlxEase::expoOut}); });
    at(6.5, [scene] {
        scene->animation.play("anim2", true);
        playSound("ZarnFace", 1);
    });
    at(8.5, [scene] { scene->animation.play("anim3", true); });
    at(10.4, [scene] { scene->alpha = 0; });
    leaveAt(11);
}
