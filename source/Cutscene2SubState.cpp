// Week-opening cutscene stand-in.
#include "Cutscene2SubState.h"

#include "LoadingState.h"
#include "PlayState.h"

// Hands a new PlayState to the loader as soon as the base set-up is done.
void Cutscene2SubState::create() {
    MusicBeatState::create();
    LoadingState::loadAndSwitchState(std::make_shared<PlayState>(), true);
}
