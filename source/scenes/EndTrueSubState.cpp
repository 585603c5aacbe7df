// The true ending.
#include "scenes/EndTrueSubState.h"

#include "core/FlxG.h"
#include "display/FlxSprite.h"
#include "settings/PlayerSettings.h"
#include "text/FlxText.h"
#include "tween/FlxTween.h"

// Shows the ending picture with its story text and uses the alpha of the thank-you picture as the
// only record of progress. While it is 0, ACCEPT swaps the text for that picture behind a white
// flash; after that, ACCEPT leaves.
const std::string EndTrueSubState::storyText =
    "After an all-out, frenzied encore, 'A.C.' was incapacitated. At last, his"
    "\ncosmic fury was completely spent. Bf had defeated the TRUE A.C. Zarn!"
    "\n\nAfter several minutes of Bf and Gf talking about what to order for dinner,"
    "\n'A.C.' was gone, and Zarn finally came to. Aware of how badly things could've"
    "\ngone, he begrudgingly thanked Bf for not letting him tear the galaxy in half."
    "\nBf thanked Zarn for a fun twelve-ish minutes, to which Zarn just sighed."
    "\n\nTHE END (for real.)"
    "\n\n\n...One more thing, be sure to check freeplay! (And the files, maybeee?)";

void EndTrueSubState::create() {
    MusicBeatState::create();
    addPicture("zarntrueend");
    // Added after the ending picture, so it covers that once its alpha is raised.
    thankyou = addPicture("thankyou");
    thankyou->alpha = 0;
    addStoryText(storyText, 370);

    // Added last, so the flash lies over both pictures and the text.
    white = std::make_shared<FlxSprite>(-500, -300);
    white->makeGraphic(FlxG::width * 3, FlxG::height * 3, static_cast<int>(0xFFFFFFFFu));
    white->scrollFactor.set(0, 0);
    white->alpha = 0;
    add(white);
}

void EndTrueSubState::update(double elapsed) {
    if (const auto controls = this->controls(); controls && controls->ACCEPT()) {
        // The alpha becomes 1 at once, not by a tween, so a second press leaves even during the
        // one-second flash.
        if (thankyou->alpha == 0) {
            white->alpha = 1;
            thankyou->alpha = 1;
            txt->alpha = 0;
            FlxTween::tween(white, {{"alpha", 0}}, 1, {.ease = FlxEase::quadIn});
        } else {
            leave();
        }
    }
    MusicBeatState::update(elapsed);
}
