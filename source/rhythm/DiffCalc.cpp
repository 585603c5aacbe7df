// Difficulty rating: gathering, hands and columns, slices, curves and the bisection.
#include "rhythm/DiffCalc.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/Trace.h"
#include "rhythm/NoteRecord.h"
#include "rhythm/Record.h"
#include "shell/HelperFunctions.h"

// Rates a chart by searching for the level that would score a target share of its points.
// CalculateDiff gathers and sorts the notes, rebases their times, splits them into hands and cuts
// each hand into slices; a slice's difficulty comes from its note count and lane speed, and chisel
// bisects over the smoothed curves. Sorting has to come before the split, because the lane columns
// are searched as ordered lists and the last note sets the slice count. The latest curves stay in
// shared static vectors.
double DiffCalc::scale = 5.4;
std::vector<double> DiffCalc::lastDiffHandOne;
std::vector<double> DiffCalc::lastDiffHandTwo;

namespace {
constexpr double kMaxSlices = 24 * 3600 * 4;  // a day of chart time; longer charts are not rated

using Slices = std::vector<std::vector<SmallNote>>;

std::vector<SmallNote> gatherPlayable(const Value& sections) {
    std::vector<SmallNote> playable;
    for (const Value& section : sections) {
        const bool mustHit = Record::getBool(section, "mustHitSection");
        const Value& entries = Record::get(section, "sectionNotes");
        if (!entries.is_array()) continue;
        for (const Value& entry : entries) {
            const auto read = NoteRecord::readEntry(entry);
            if (!read) continue;
            if ((read->lane > 3 && !mustHit) || (read->lane < 4 && mustHit))
                playable.emplace_back(read->time, Dyn::wrapToInt(std::floor(std::fabs(read->lane))));
        }
    }
    return playable;
}

Slices sliceHand(const std::vector<SmallNote>& hand, double sliceLimit) {
    Slices slices(static_cast<std::size_t>(std::floor(sliceLimit)));
    for (const SmallNote& note : hand) {
        const double index = std::trunc(note.strumTime * 2 / 1000);
        // Only whole slices exist: a limit of 4.6 gives 4 of them, and a note with index 4 is
        // dropped since 5 > 4.6. This test also keeps the index inside the vector.
        if (index + 1 <= sliceLimit) slices[static_cast<std::size_t>(index)].push_back(note);
    }
    return slices;
}

// The adjusted difficulty of each slice of one hand, from its density and its two lanes' speed.
std::vector<double> adjustedCurve(const Slices& slices, int firstLane, const std::vector<double>& firstColumn,
                                  const std::vector<double>& secondColumn) {
    std::vector<double> curve;
    curve.reserve(slices.size());
    std::vector<SmallNote> first, second;
    for (const auto& slice : slices) {
        first.clear();
        second.clear();
        // A hand holds two lanes, so a note outside firstLane belongs to the other one.
        for (const SmallNote& note : slice) (note.noteData == firstLane ? first : second).push_back(note);
        const double density = slice.size() * DiffCalc::scale * 1.6;
        const double speed = std::max(DiffCalc::fingieCalc(first, firstColumn), DiffCalc::fingieCalc(second, secondColumn));
        // scale cancels out of density and then applies to the whole: 2 notes with no lane speed
        // give 5 * 3.2 / 13 * 5.4, about 6.65.
        curve.push_back((5 * (density / DiffCalc::scale) + 8 * speed) / 13 * DiffCalc::scale);
    }
    return curve;
}

std::vector<double> pointsCurve(const Slices& slices) {
    std::vector<double> points;
    points.reserve(slices.size());
    for (const auto& slice : slices) points.push_back(static_cast<double>(slice.size()));
    return points;
}

double sum(const std::vector<double>& values) {
    double total = 0;
    for (double value : values) total += value;
    return total;
}
}  // namespace

double DiffCalc::CalculateDiff(const Value& song, double accuracy) {
    trace("calcuilafjwaf");
    const Value& sections = Record::get(song, "notes");
    if (!sections.is_array() || sections.empty()) return 0;

    // From here on the curves are this chart's, empty when nothing can be rated: the chart preview
    // must not show the previous chart's curves.
    lastDiffHandOne.clear();
    lastDiffHandTwo.clear();
    std::vector<SmallNote> playable = gatherPlayable(sections);
    trace(std::to_string(playable.size()) + " - playable notes");
    if (playable.empty()) return 0;
    // By exact time: comparing whole milliseconds of the difference would call notes 0.6 ms apart equal
    // while 1.2 ms apart are not, which is no ordering a sort can rely on. Equal times keep chart order.
    std::stable_sort(playable.begin(), playable.end(),
                     [](const SmallNote& a, const SmallNote& b) { return a.strumTime < b.strumTime; });
    const double firstTime = playable.front().strumTime;
    // Times become twice the ms since the first note, and sliceHand doubles them again: a note
    // 1000 ms in gets 2000 here and index 4, hence 250 ms slices.
    for (SmallNote& note : playable) note.strumTime = (note.strumTime - firstTime) * 2;

    std::vector<SmallNote> leftHand, rightHand;
    for (const SmallNote& note : playable) {
        if (note.noteData == 0 || note.noteData == 1) leftHand.push_back(note);
        else if (note.noteData == 2 || note.noteData == 3) rightHand.push_back(note);
    }
    std::array<std::vector<double>, 4> columns;
    // The hand's last note stays out of its column. Adding 1 on the left avoids subtracting from
    // an unsigned size of 0 when the hand is empty.
    for (std::size_t i = 0; i + 1 < leftHand.size(); ++i)
        columns[leftHand[i].noteData == 0 ? 0 : 1].push_back(leftHand[i].strumTime);
    for (std::size_t i = 0; i + 1 < rightHand.size(); ++i)
        columns[rightHand[i].noteData == 3 ? 3 : 2].push_back(rightHand[i].strumTime);

    const double sliceLimit = playable.back().strumTime / 1000 * 2;
    if (sliceLimit < 1 || sliceLimit > kMaxSlices) return 0;  // no full slice, or too long to rate
    const Slices leftSlices = sliceHand(leftHand, sliceLimit);
    const Slices rightSlices = sliceHand(rightHand, sliceLimit);

    std::vector<double> leftAdjusted = adjustedCurve(leftSlices, 0, columns[0], columns[1]);
    std::vector<double> rightAdjusted = adjustedCurve(rightSlices, 2, columns[2], columns[3]);
    // Each pass averages a slice with the one before it, so four passes spread a lone peak of 16
    // into 1, 4, 6, 4, 1.
    for (int pass = 0; pass < 4; ++pass) {
        smoothBrainTwo(leftAdjusted);
        smoothBrainTwo(rightAdjusted);
    }
    const std::vector<double> leftPoints = pointsCurve(leftSlices);
    const std::vector<double> rightPoints = pointsCurve(rightSlices);
    const double totalPoints = sum(leftPoints) + sum(rightPoints);
    lastDiffHandOne = leftAdjusted;
    lastDiffHandTwo = rightAdjusted;
    // With no points to score, chisel would divide 0 by 0.
    if (totalPoints == 0) return 0;

    // As the target nears 1 the level must match the hardest slices, so a few peaks would set the
    // rating; the cap limits that.
    accuracy = std::min(accuracy, 0.965);
    return HelperFunctions::truncateFloat(
        chisel(accuracy, leftAdjusted, rightAdjusted, leftPoints, rightPoints, totalPoints), 2);
}

double DiffCalc::fingieCalc(const std::vector<SmallNote>& notes, const std::vector<double>& column) {
    const std::size_t n = notes.size();
    if (n == 0) return 0;
    const auto found = std::lower_bound(column.begin(), column.end(), notes.front().strumTime);
    // Both sides are copies of the same rebased double, so exact comparison works. A first note
    // that is not in the column counts as no speed.
    if (found == column.end() || *found != notes.front().strumTime) return 0;
    // From the slice's first note to the n-th later note of the lane, stopping at the column's end.
    const std::size_t start = static_cast<std::size_t>(found - column.begin());
    // A match was found, so the column is not empty and size() - 1 cannot wrap.
    const std::size_t end = std::min(start + n, column.size() - 1);
    const double span = column[end] - column[start];
    if (span == 0) return 0;
    // With a steady 200 between rebased times, 2 notes span 400 and give 2 * 1375 / 400 = 6.875.
    return (n * 1375.0) / span;
}

// The first value is averaged with 0: {4, 8} becomes {2, 6}.
void DiffCalc::smoothBrainTwo(std::vector<double>& curve) {
    double previous = 0;  // the value before this one as it was before the pass
    for (double& value : curve) {
        const double original = value;
        value = (previous + value) * 0.5;
        previous = original;
    }
}

double DiffCalc::calcuate(double level, const std::vector<double>& difficulty, const std::vector<double>& points) {
    double scored = 0;
    for (std::size_t k = 0; k < difficulty.size(); ++k) {
        const double weight = k < points.size() ? points[k] : 0;
        // Below its difficulty a slice pays a share that rises to full weight as the level reaches
        // it: level 5 against 10 pays 0.5^1.2, about 0.435. chisel passes levels above 0, so a
        // difficulty of 0 never becomes a divisor.
        scored += level > difficulty[k] ? weight : weight * std::pow(level / difficulty[k], 1.2);
    }
    return scored;
}

double DiffCalc::chisel(double target, const std::vector<double>& leftDiff, const std::vector<double>& rightDiff,
                        const std::vector<double>& leftPoints, const std::vector<double>& rightPoints,
                        double totalPoints) {
    double lower = 0, upper = 100;
    // Halving works because the score never falls as the level rises. 14 halvings shrink 100 to
    // about 0.006; a target not reached below 100 returns 100.
    while (upper - lower > 0.01) {
        const double mid = (upper + lower) * 0.5;
        const double scored = calcuate(mid, leftDiff, leftPoints) + calcuate(mid, rightDiff, rightPoints);
        if (target > scored / totalPoints) lower = mid;
        else upper = mid;
    }
    return upper;
}
