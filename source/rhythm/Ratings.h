// Judgement of a hit by its timing error, the score line shown during a song and the rank text.
#pragma once

#include <optional>
#include <string>

class Ratings {
public:
    // errorMs: song position minus strum time (late positive). safeZoneMs gives the time scale
    // safeZoneMs / 166; without it the song clock's time scale is used.
    static std::string CalculateRating(double errorMs, std::optional<double> safeZoneMs = std::nullopt);
    // "sick" below 45·ts ms of error, "good" below 90·ts, "bad" below 135·ts, else "shit".
    static std::string checkRating(double errorMs, double timeScale);
    static std::string CalculateRanking(int score, int scoreDefault, int nps, int maxNPS, double accuracy);
    static std::string GenerateLetterRank(double accuracy);  // accuracy in percent

private:
    static bool botPlayUnlessReplay();  // save field "botplay" on outside replay playback
    static std::string comboTag();
    static std::string letters(double accuracy);
};
