// A dancer of the limousine stage's crowd: alternates two halves of one dance strip on every beat.
#pragma once

#include "display/FlxSprite.h"

class BackgroundDancer : public FlxSprite {
public:
    BackgroundDancer(double x, double y);

    bool danceDir = false;  // true: "danceRight" was played last

    void dance();
};
