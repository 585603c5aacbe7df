// Where the game camera looks: the opponent's start adjustments and the camera's start point at
// set-up, then each frame the singing side of the current section (the opponent or the player,
// shifted per character and stage and by the script's follow offsets).
#pragma once

#include "math/FlxPoint.h"

class PlayState;

class SectionCamera {
public:
    explicit SectionCamera(PlayState& play);

    // The opponent's place by its key (and the camera start point with it).
    void placeCharacters();
    FlxPoint startPoint() const { return start_; }

    void update();  // once per frame, while the chart has a section at the current step

private:
    void toOpponent();
    void toPlayer();
    FlxPoint scriptOffset() const;

    PlayState& play_;
    FlxPoint start_;
};
