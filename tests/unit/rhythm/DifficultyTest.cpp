// Difficulty rating: the pieces (finger speed, smoothing, points, bisection) and whole charts.
#include <gtest/gtest.h>

#include <cmath>

#include "core/Trace.h"
#include "json/Json.h"
#include "rhythm/DiffCalc.h"

namespace {
// A player's section of taps: lanes cycle through `lanes`, one note every `spacingMs` from `startMs`.
Value tapChart(int count, double spacingMs, std::vector<int> lanes, bool mustHit = true, double startMs = 0) {
    Value notes = Value::array();
    for (int i = 0; i < count; ++i) notes.push_back(Value::array({startMs + i * spacingMs, lanes[i % lanes.size()], 0}));
    Value section = Value::object();
    section["mustHitSection"] = mustHit;
    section["sectionNotes"] = notes;
    Value song = Value::object();
    song["notes"] = Value::array({section});
    return song;
}
}  // namespace

TEST(Difficulty, FingerSpeedStopsAtTheColumnEnd) {
    const std::vector<double> column{0, 100, 200};
    EXPECT_EQ(DiffCalc::fingieCalc({}, column), 0);
    EXPECT_EQ(DiffCalc::fingieCalc({SmallNote(50, 0)}, column), 0);  // not in the column
    EXPECT_DOUBLE_EQ(DiffCalc::fingieCalc({SmallNote(100, 0)}, column), 1375.0 / 100);
    // Two notes from index 1 would reach past the end; the span stops at the last entry.
    EXPECT_DOUBLE_EQ(DiffCalc::fingieCalc({SmallNote(100, 0), SmallNote(200, 0)}, column), 2 * 1375.0 / 100);
    EXPECT_EQ(DiffCalc::fingieCalc({SmallNote(200, 0)}, column), 0);  // the last entry: no span
}

TEST(Difficulty, SmoothingUsesTheUnsmoothedNeighbour) {
    std::vector<double> curve{2, 4, 6};
    DiffCalc::smoothBrainTwo(curve);
    EXPECT_EQ(curve, (std::vector<double>{1, 3, 5}));
}

TEST(Difficulty, PointsAtALevelAndTheBisection) {
    EXPECT_DOUBLE_EQ(DiffCalc::calcuate(10, {5, 20}, {2, 4}), 2 + 4 * std::pow(0.5, 1.2));
    EXPECT_DOUBLE_EQ(DiffCalc::calcuate(10, {5, 20}, {2}), 2);  // points past the end read 0
    // One slice of difficulty 50: the level where (level/50)^1.2 reaches the target.
    const double level = DiffCalc::chisel(0.93, {50}, {}, {1}, {}, 1);
    EXPECT_NEAR(level, 50 * std::pow(0.93, 1 / 1.2), 0.01);
}

TEST(Difficulty, ChartsWithoutRateableNotesRateZero) {
    // Without sections the last curves stay as they were.
    DiffCalc::lastDiffHandOne = {7};
    for (const char* text : {"{}", R"({"notes": []})", R"({"notes": 3})"}) {
        EXPECT_EQ(DiffCalc::CalculateDiff(Json::parse(text)), 0) << text;
        EXPECT_EQ(DiffCalc::lastDiffHandOne, std::vector<double>{7}) << text;
    }
    // With sections but nothing to rate, the curves are this chart's: none, or all zero.
    const std::pair<const char*, std::size_t> cases[] = {
        {R"({"notes": [null, {"sectionNotes": [[0, 1, 0]]}]})", 0},  // opponent's notes only
        {R"({"notes": [{"mustHitSection": true, "sectionNotes": [[0, 1, 0], [249, 2, 0]]}]})", 0},  // no full slice
        {R"({"notes": [{"mustHitSection": true, "sectionNotes": [[0, 1, 0], [1e300, 2, 0]]}]})", 0},  // too long
        {R"({"notes": [{"mustHitSection": false, "sectionNotes": [[0, 5, 0], [600, 6, 0]]}]})", 2},  // no hand
    };
    for (const auto& [text, slices] : cases) {
        DiffCalc::lastDiffHandOne = DiffCalc::lastDiffHandTwo = {7};
        EXPECT_EQ(DiffCalc::CalculateDiff(Json::parse(text)), 0) << text;
        EXPECT_EQ(DiffCalc::lastDiffHandOne, std::vector<double>(slices, 0.0)) << text;
        EXPECT_EQ(DiffCalc::lastDiffHandTwo, std::vector<double>(slices, 0.0)) << text;
    }
}

TEST(Difficulty, FiveLeftTapsWorkedByHand) {
    // Lane 0 every 250 ms: four full slices of one note each (the fifth note falls in no full slice).
    // Finger speed 1375 / 500 in the first three, 0 in the last (its note ends the column); adjusted
    // a = (8 + 8 * 2.75) / 13 * 5.4 and b = 8 / 13 * 5.4; four smoothings give a/16, 5a/16, 11a/16,
    // (14a + b)/16. 93 % of the 4 points is reached at level 8.518, which the bisection brackets.
    const double a = 30.0 / 13 * 5.4, b = 8.0 / 13 * 5.4;
    EXPECT_DOUBLE_EQ(DiffCalc::CalculateDiff(tapChart(5, 250, {0})), 8.52);
    ASSERT_EQ(DiffCalc::lastDiffHandOne.size(), 4u);
    const double expected[] = {a / 16, 5 * a / 16, 11 * a / 16, (14 * a + b) / 16};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(DiffCalc::lastDiffHandOne[i], expected[i], 1e-12) << i;
    EXPECT_EQ(DiffCalc::lastDiffHandTwo, std::vector<double>(4, 0.0));
}

TEST(Difficulty, DenserAndFasterChartsRateHigher) {
    const double sparse = DiffCalc::CalculateDiff(tapChart(40, 500, {0, 2}));
    const double medium = DiffCalc::CalculateDiff(tapChart(80, 250, {0, 2, 1, 3}));
    const double dense = DiffCalc::CalculateDiff(tapChart(160, 125, {0, 1, 2, 3}));
    EXPECT_GT(sparse, 0);
    EXPECT_LT(sparse, medium);
    EXPECT_LT(medium, dense);
    // The last note sits at 159 * 125 ms of chart time: 79.5 slices of 250 ms, 79 of them whole.
    EXPECT_EQ(DiffCalc::lastDiffHandOne.size(), 79u);
}

TEST(Difficulty, AccuracyTargetIsCappedAndOpponentSidesAreCounted) {
    const Value chart = tapChart(80, 250, {0, 2, 1, 3});
    EXPECT_EQ(DiffCalc::CalculateDiff(chart, 0.99), DiffCalc::CalculateDiff(chart, 0.965));
    EXPECT_LT(DiffCalc::CalculateDiff(chart, 0.5), DiffCalc::CalculateDiff(chart));

    // The player's notes in an opponent's section (lanes 4..7) count but join no hand.
    Value withOpponentSide = chart;
    Value opponent = Value::object();
    opponent["mustHitSection"] = false;
    opponent["sectionNotes"] = Value::array({Value::array({100, 5, 0}), Value::array({200, 1, 0})});
    withOpponentSide["notes"].push_back(opponent);
    TraceSink::setCapturing(true);
    TraceSink::clear();
    DiffCalc::CalculateDiff(withOpponentSide);
    EXPECT_TRUE(TraceSink::contains("81 - playable notes"));
    TraceSink::setCapturing(false);
}
