// The school stage's pixel-art crowd: alternates two halves of its dance on every beat and can switch
// to a frightened version of it for the rest of the song.
#pragma once

#include <string>

#include "display/FlxSprite.h"

class BackgroundGirls : public FlxSprite {
public:
    BackgroundGirls(double x, double y);

    bool danceDir = false;  // true: "danceRight" was played last

    void dance();
    void getScared();

private:
    void addDances(const std::string& prefix);
};
