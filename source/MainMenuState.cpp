// Main menu stand-in.
#include "MainMenuState.h"

std::string MainMenuState::veskEngineVer = "1.6";

void MainMenuState::create() { MusicBeatState::create(); }
