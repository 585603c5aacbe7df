// Transformation cutscene stand-in.
#include "Cutscene3SubState.h"

#include "LoadingState.h"
#include "PlayState.h"

// Like the week openings, but leaves the loader's second argument at its default.
void Cutscene3SubState::create() {
    MusicBeatState::create();
    LoadingState::loadAndSwitchState(std::make_shared<PlayState>());
}
