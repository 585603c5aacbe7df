// Week-opening cutscene stand-in.
#include "Cutscene1SubState.h"

#include "LoadingState.h"
#include "PlayState.h"

// Completes the base set-up, then at once hands a new PlayState to the loader.
void Cutscene1SubState::create() {
    MusicBeatState::create();
    LoadingState::loadAndSwitchState(std::make_shared<PlayState>(), true);
}
