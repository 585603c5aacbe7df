// Default-window points of a judgement.
#include "rhythm/ConvertScore.h"

#include <cstring>

#include "rhythm/Ratings.h"

// Rates an error against a fixed 166 ms window, whatever the current safe frames, then maps the
// judgement's name to points; unlisted names score 0.
int ConvertScore::pointsOf(const char* judgement) {
    if (std::strcmp(judgement, "sick") == 0) return 350;
    if (std::strcmp(judgement, "good") == 0) return 200;
    if (std::strcmp(judgement, "shit") == 0) return -300;
    return 0;
}

int ConvertScore::convertScore(double errorMs) {
    return pointsOf(Ratings::CalculateRating(errorMs, 166).c_str());
}
