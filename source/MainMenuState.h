// The main menu. For now a plain screen whose accept opens the free-play list; it carries the engine
// version the gameplay watermark shows.
#pragma once

#include <string>

#include "MusicBeatState.h"

class MainMenuState : public MusicBeatState {
public:
    MainMenuState() = default;

    static inline std::string veskEngineVer = "1.6";

    void create() override;
    void update(double elapsed) override;
};
