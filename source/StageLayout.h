// The stage of a song: the stage key (the chart's "stage", else by week) chooses a layout of scenery
// built behind the characters, the camera's rest zoom and the characters' places on its floor.
#pragma once

#include <string>

class PlayState;

struct StageLayout {
    // The key the song asks for: the chart's "stage" field, else the week's stage.
    static std::string stageKey();
    // Builds the layout of stageKey() and sets PlayState::curStage and the rest zoom.
    static void build(PlayState& play);
    // Moves the characters for the built layout.
    static void placeCharacters(PlayState& play);

private:
    static void buildStage(PlayState& play);
};
