// Judgement bands, default-window points, the score line and the rank text.
#include <gtest/gtest.h>

#include <cmath>

#include "core/FlxG.h"
#include "play/PlayState.h"
#include "rhythm/Conductor.h"
#include "rhythm/ConvertScore.h"
#include "rhythm/Ratings.h"
#include "save/FlxSave.h"
#include "settings/PlayStateChangeables.h"

namespace {
// The code under test reads static fields and the shared save object, so SetUp puts each of them
// into a known state: an empty save, zero counters, no replay, no bot play, 10 safe frames and a
// time scale of 1. TearDown clears only the save; the other statics keep a test's last values
// until the next SetUp.
struct RatingFixture : ::testing::Test {
    void SetUp() override {
        FlxG::save.data = Value::object();
        PlayState::misses = PlayState::goods = PlayState::bads = PlayState::shits = 0;
        PlayState::loadRep = false;
        PlayStateChangeables::botPlay = false;
        Conductor::safeFrames = 10;
        Conductor::timeScale = 1;
    }
    void TearDown() override { FlxG::save.data = Value::object(); }
};
using Rating = RatingFixture;
}  // namespace

TEST_F(Rating, BandsAtTimeScaleOne) {
    // Lower limits belong to the worse band and the sign is ignored: 44.9 is "sick", while 45 and
    // -45 are "good". NaN ends in the last band.
    const std::pair<double, const char*> cases[] = {
        {0, "sick"},     {44.9, "sick"}, {-44.9, "sick"}, {45, "good"},   {-45, "good"},   {89.9, "good"},
        {90, "bad"},     {-90, "bad"},   {134.9, "bad"},  {135, "shit"},  {-135, "shit"},  {166, "shit"},
        {-166, "shit"},  {167, "shit"},  {-500, "shit"},  {1e300, "shit"}, {std::nan(""), "shit"},
    };
    for (const auto& [error, judgement] : cases) EXPECT_EQ(Ratings::CalculateRating(error), judgement) << error;
}

TEST_F(Rating, BandsAtTimeScaleTwo) {
    // 332 is twice the 166 ms window, so the limits double from 45, 90 and 135 to 90, 180 and 270.
    const std::pair<double, const char*> cases[] = {
        {89, "sick"}, {-89, "sick"}, {90, "good"}, {180, "bad"}, {270, "shit"}, {300, "shit"}, {-332, "shit"},
    };
    for (const auto& [error, judgement] : cases) EXPECT_EQ(Ratings::CalculateRating(error, 332), judgement) << error;
    // Without a second argument the scale comes from Conductor, so 89 stays below a first limit of
    // 2 * 45 = 90.
    Conductor::timeScale = 2;
    EXPECT_EQ(Ratings::CalculateRating(89), "sick");
}

TEST_F(Rating, BotPlayIsAlwaysSickOutsideReplays) {
    FlxG::save.data["botplay"] = true;
    EXPECT_EQ(Ratings::CalculateRating(150), "sick");
    EXPECT_EQ(ConvertScore::convertScore(500), 350);
    // A loaded replay overrides the saved flag, so 150 ms is judged by its real error again.
    PlayState::loadRep = true;
    EXPECT_EQ(Ratings::CalculateRating(150), "shit");
}

TEST_F(Rating, BotPlayStoredAsAnythingButTrueIsOff) {
    // Only a stored boolean true turns bot play on. The text "true" and the number 1 do not, and
    // 150 is then past the 135 limit.
    for (const Value& stored : {Value("false"), Value("true"), Value(1), Value(false), Value()}) {
        FlxG::save.data["botplay"] = stored;
        EXPECT_EQ(Ratings::CalculateRating(150), "shit") << stored;
    }
}

TEST_F(Rating, DefaultWindowPointsIgnoreTheSafeFrames) {
    Conductor::safeFrames = 20;
    // The rating limits stretch by about 2.006, so 150 lies between 90.3 and 180.5 and is "good".
    // The points keep the 135 limit and give -300 for the same error.
    Conductor::timeScale = 333.0 / 166;
    EXPECT_EQ(ConvertScore::convertScore(150), -300);
    EXPECT_EQ(Ratings::CalculateRating(150), "good");
    EXPECT_EQ(ConvertScore::convertScore(10), 350);
    EXPECT_EQ(ConvertScore::convertScore(-60), 200);
    EXPECT_EQ(ConvertScore::convertScore(100), 0);
    EXPECT_EQ(ConvertScore::convertScore(-200), -300);  // beyond every band
}

TEST_F(Rating, ScoreLine) {
    FlxG::save.data["npsDisplay"] = true;
    FlxG::save.data["accuracyDisplay"] = true;
    PlayState::misses = 2;
    EXPECT_EQ(Ratings::CalculateRanking(12350, 0, 4, 7, 97.5238),
              "NPS: 4 (Max 7) | Score:12350 | Combo Breaks:2 | Accuracy:97.52 % | (SDCB) AA.");
    // Any value other than the 10 of the first check can show the second score in brackets; here
    // 12 does.
    Conductor::safeFrames = 12;
    EXPECT_EQ(Ratings::CalculateRanking(12350, 12100, 4, 7, 97.5238),
              "NPS: 4 (Max 7) | Score:12350 (12100) | Combo Breaks:2 | Accuracy:97.52 % | (SDCB) AA.");
    Conductor::safeFrames = 10;
    // Zero accuracy replaces both tag and letters with "N/A", although two misses are still
    // counted.
    EXPECT_EQ(Ratings::CalculateRanking(0, 0, 0, 0, 0), "NPS: 0 (Max 0) | Score:0 | Combo Breaks:2 | Accuracy:0 % | N/A");

    FlxG::save.data["npsDisplay"] = false;
    FlxG::save.data["accuracyDisplay"] = false;
    EXPECT_EQ(Ratings::CalculateRanking(500, 0, 4, 7, 90), "Score:500");
    // This is a different flag from the saved "botplay" entry. It drops the score part, and the
    // separator goes with it.
    PlayStateChangeables::botPlay = true;
    EXPECT_EQ(Ratings::CalculateRanking(500, 0, 4, 7, 90), "");
    FlxG::save.data["npsDisplay"] = true;
    EXPECT_EQ(Ratings::CalculateRanking(500, 0, 4, 7, 90), "NPS: 4 (Max 7)");
}

TEST_F(Rating, ComboTags) {
    struct Case { int misses, goods, bads, shits; const char* tag; };
    // The columns are misses, goods, bads and shits. Nine misses still earn "(SDCB)"; the tenth
    // gives "(Clear)".
    const Case cases[] = {
        {0, 0, 0, 0, "(MFC)"}, {0, 1, 0, 0, "(GFC)"}, {0, 0, 1, 0, "(FC)"},
        {9, 0, 0, 0, "(SDCB)"}, {10, 0, 0, 0, "(Clear)"},
    };
    for (const Case& c : cases) {
        PlayState::misses = c.misses;
        PlayState::goods = c.goods;
        PlayState::bads = c.bads;
        PlayState::shits = c.shits;
        EXPECT_EQ(Ratings::GenerateLetterRank(100), std::string(c.tag) + " AAAAA") << c.tag;
    }
}

TEST_F(Rating, LetterRanks) {
    // Limits are inclusive: 99.9935 reaches " AAAAA" and 99.9934 drops to " AAAA:". Below 60
    // everything but exact zero is " D", negative values included.
    const std::pair<double, const char*> cases[] = {
        {100, " AAAAA"}, {99.9935, " AAAAA"}, {99.9934, " AAAA:"}, {99.97, " AAAA."}, {99.96, " AAAA"},
        {99.9, " AAA:"}, {99.85, " AAA."},    {99.7, " AAA"},      {99.5, " AA:"},    {96.5, " AA."},
        {93, " AA"},     {90, " A:"},         {85, " A."},         {80, " A"},        {70, " B"},
        {60, " C"},      {59.99, " D"},       {-5, " D"},
    };
    for (const auto& [accuracy, letters] : cases)
        EXPECT_EQ(Ratings::GenerateLetterRank(accuracy), std::string("(MFC)") + letters) << accuracy;
    EXPECT_EQ(Ratings::GenerateLetterRank(0), "N/A");
    // NaN satisfies no letter limit, so the tag stands alone without even the space.
    EXPECT_EQ(Ratings::GenerateLetterRank(std::nan("")), "(MFC)");
    FlxG::save.data["botplay"] = true;
    EXPECT_EQ(Ratings::GenerateLetterRank(95), "BotPlay");
}
