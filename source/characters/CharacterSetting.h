// Where and how large a story-menu character key is drawn: drawing offset (px; positive moves the
// drawing left / up), width factor, and whether its drawings face the other way.
#pragma once

struct CharacterSetting {
    int x = 0;
    int y = 0;
    double scale = 1.0;
    bool flipped = false;

    CharacterSetting(int x_ = 0, int y_ = 0, double scale_ = 1.0, bool flipped_ = false)
        : x(x_), y(y_), scale(scale_), flipped(flipped_) {}
};
