// Judgement bands, score line and letter ranks.
#include "rhythm/Ratings.h"

#include <cmath>
#include <utility>

#include "play/PlayState.h"
#include "rhythm/Conductor.h"
#include "settings/PlayStateChangeables.h"
#include "settings/VeskEngineData.h"
#include "shell/HelperFunctions.h"

namespace {
// Turns a timing error into a judgement word, and the play's counters and accuracy into the text
// shown for it. Judging goes from CalculateRating, which picks the time scale, to checkRating,
// which applies the bands. The score line goes from CalculateRanking through GenerateLetterRank to
// comboTag and letters. No result is kept here: the PlayState counters are read at the moment of
// the call, so they must be up to date before the text is asked for.
std::string numberText(double value) { return Dyn::toString(Value(value)); }
}  // namespace

bool Ratings::botPlayUnlessReplay() { return VeskEngineData::get<bool>("botplay") && !PlayState::loadRep; }

std::string Ratings::CalculateRating(double errorMs, std::optional<double> safeZoneMs) {
    // A safe zone of 166 ms gives scale 1 and bands ending at 45, 90 and 135 ms; 83 ms gives 0.5
    // and 22.5, 45 and 67.5 ms.
    const double ts = safeZoneMs ? *safeZoneMs / 166 : Conductor::timeScale;
    if (botPlayUnlessReplay()) return "sick";
    return checkRating(errorMs, ts);
}

std::string Ratings::checkRating(double errorMs, double timeScale) {
    // Each boundary belongs to the worse judgement; an error beyond the last band (or NaN) is "shit".
    const double size = std::fabs(errorMs);
    if (size < 45 * timeScale) return "sick";
    if (size < 90 * timeScale) return "good";
    if (size < 135 * timeScale) return "bad";
    return "shit";
}

std::string Ratings::comboTag() {
    const bool clean = PlayState::misses == 0 && PlayState::bads == 0 && PlayState::shits == 0;
    // The tests run from strictest to loosest and rely on the earlier ones having failed: no
    // misses but one bad gives "(FC)", 9 misses "(SDCB)", 10 misses "(Clear)".
    if (clean && PlayState::goods == 0) return "(MFC)";
    if (clean) return "(GFC)";
    if (PlayState::misses == 0) return "(FC)";
    if (PlayState::misses < 10) return "(SDCB)";
    return "(Clear)";
}

std::string Ratings::letters(double accuracy) {
    // Rows must stay in descending order because the first match wins: 99.85 fails 99.9 and stops
    // at 99.8, " AAA.". The leading space separates the letters from the combo tag.
    static const std::pair<double, const char*> kRows[] = {
        {99.9935, " AAAAA"}, {99.98, " AAAA:"}, {99.97, " AAAA."}, {99.955, " AAAA"},
        {99.9, " AAA:"},     {99.8, " AAA."},   {99.7, " AAA"},    {99, " AA:"},
        {96.5, " AA."},      {93, " AA"},       {90, " A:"},       {85, " A."},
        {80, " A"},          {70, " B"},        {60, " C"},
    };
    // NaN fails every comparison below and would otherwise be ranked " D".
    if (std::isnan(accuracy)) return "";
    for (const auto& [least, text] : kRows)
        if (accuracy >= least) return text;
    return " D";
}

std::string Ratings::GenerateLetterRank(double accuracy) {
    // Tested before bot play, so an accuracy of exactly 0 reads "N/A" in both modes.
    if (accuracy == 0) return "N/A";
    if (botPlayUnlessReplay()) return "BotPlay";
    return comboTag() + letters(accuracy);
}

std::string Ratings::CalculateRanking(int score, int scoreDefault, int nps, int maxNPS, double accuracy) {
    const bool botPlay = PlayStateChangeables::botPlay && !PlayState::loadRep;
    std::string npsPart;
    if (VeskEngineData::get<bool>("npsDisplay")) {
        npsPart = "NPS: " + std::to_string(nps) + " (Max " + std::to_string(maxNPS) + ")";
        // The separator is added only when a score follows; under bot play the line ends after the
        // NPS part, or is empty with that display off.
        if (!botPlay) npsPart += " | ";
    }
    if (botPlay) return npsPart;
    std::string scorePart = std::to_string(score);
    if (Conductor::safeFrames != 10) scorePart += " (" + std::to_string(scoreDefault) + ")";
    std::string accuracyPart;
    if (VeskEngineData::get<bool>("accuracyDisplay"))
        accuracyPart = " | Combo Breaks:" + std::to_string(PlayState::misses) +
                       " | Accuracy:" + numberText(HelperFunctions::truncateFloat(accuracy, 2)) + " %" +
                       " | " + GenerateLetterRank(accuracy);
    return npsPart + "Score:" + scorePart + accuracyPart;
}
