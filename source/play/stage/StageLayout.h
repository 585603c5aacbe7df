// The stage of a song: its key (the chart's "stage", else the week's) picks one of twelve layouts of
// scenery, built in a fixed order behind the characters, with the camera's rest zoom, the stage fields the
// beat handler and the song events use, the props' motion timers, and the characters' places on its floor.
#pragma once

#include <string>
#include <vector>

class PlayState;

class StageLayout {
public:
    // The key the song asks for: the chart's "stage" field when present, else the week table.
    static std::string stageKey();
    // Builds the layout of stageKey() ("stage" for a key without one) into the screen: sets
    // PlayState::curStage, the rest zoom and the stage fields, and starts the props' motion timers.
    // Sprites that go in front of or between the characters are left in their fields for the set-up.
    static void build(PlayState& play);
    // The image ids a layout may load as it is built (those of every song's variant of it), so they
    // can be decoded ahead; empty for a key without a layout.
    static std::vector<std::string> pictures(const std::string& key);
    static std::vector<std::string> sounds(const std::string& key);  // the same for its sounds
    // Moves the characters for PlayState::curStage; "limo" also parks the car and adds it.
    static void placeCharacters(PlayState& play);
};
