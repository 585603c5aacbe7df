// The first week's ending.
#include "scenes/EndWeekSubState.h"

#include "settings/PlayerSettings.h"

// Shows one static ending screen and polls for a single key. create() runs the base setup first,
// then adds the picture, then the text; update() does nothing of its own until ACCEPT.
const std::string EndWeekSubState::storyText =
    "After a long and intense show, Bf had out-rapped the legendary A.C. Zarn! (Who"
    "\nrightfully seemed pretty livid losing for the first time in centuries.)"
    "\n\nEveryone got an incredible performance, and Bf and Gf casually returned"
    "\nto earth and ordered a pizza. Everyone was happy. (Except Zarn. Obviously.)"
    "\n\nTHE END(?)"
    "\n\n\nYou've got skills... but Zarn's not finished just yet."
    "\nThink you can beat the true A.C. Zarn?";

void EndWeekSubState::create() {
    MusicBeatState::create();
    addPicture("zarnend");
    addStoryText(storyText, 380);
}

void EndWeekSubState::update(double elapsed) {
    // The controls can be null, so they are tested before ACCEPT is read.
    if (const auto controls = this->controls(); controls && controls->ACCEPT()) leave();
    MusicBeatState::update(elapsed);
}
