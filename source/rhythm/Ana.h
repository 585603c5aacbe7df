// One key press of a play's analysis: when, which lane, and what it hit.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "reflect/Value.h"

class Ana {
public:
    double hitTime;                                  // ms, song position at the press
    std::optional<std::vector<double>> nearestNote;  // [strum time ms, lane, sustain ms] of the note hit
    bool hit;
    std::string hitJudge;                            // "miss" when no note was hit
    int key;                                         // lane pressed, 0..3

    Ana(double hitTime_, std::optional<std::vector<double>> nearestNote_, bool hit_, std::string hitJudge_, int key_)
        : hitTime(hitTime_), nearestNote(std::move(nearestNote_)), hit(hit_), hitJudge(std::move(hitJudge_)), key(key_) {}

    Value toValue() const;
};
