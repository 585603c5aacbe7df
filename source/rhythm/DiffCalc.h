// Difficulty rating of a chart for the player: per-hand density and finger speed in 250 ms slices,
// smoothed, then the level at which a player just reaches a target accuracy.
#pragma once

#include <vector>

#include "reflect/Value.h"
#include "rhythm/SmallNote.h"

class DiffCalc {
public:
    static double scale;  // weight of a slice's note count
    static std::vector<double> lastDiffHandOne;  // left hand's smoothed curve of the last rating
    static std::vector<double> lastDiffHandTwo;  // right hand's

    // The rating with two decimals; 0 for a chart without sections, playable notes or a full slice.
    // A chart with sections always replaces lastDiffHandOne/Two (empty when nothing was rated).
    static double CalculateDiff(const Value& song, double accuracy = 0.93);
    // Repetition speed of one lane in one slice; `column` holds the lane's note times in order.
    static double fingieCalc(const std::vector<SmallNote>& notes, const std::vector<double>& column);
    static void smoothBrainTwo(std::vector<double>& curve);
    static double calcuate(double level, const std::vector<double>& difficulty, const std::vector<double>& points);
    static double chisel(double target, const std::vector<double>& leftDiff, const std::vector<double>& rightDiff,
                         const std::vector<double>& leftPoints, const std::vector<double>& rightPoints,
                         double totalPoints);
};
