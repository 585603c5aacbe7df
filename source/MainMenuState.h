// The main menu. For now the least stand-in the story endings return to: a screen with the
// engine edition's version.
#pragma once

#include <string>

#include "MusicBeatState.h"

class MainMenuState : public MusicBeatState {
public:
    using MusicBeatState::MusicBeatState;

    static std::string veskEngineVer;

    void create() override;
};
