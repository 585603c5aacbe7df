// Points of a hit at the default hit window, so plays with different safe frames compare.
#pragma once

class ConvertScore {
public:
    // errorMs: song position minus strum time; "sick" 350, "good" 200, "bad" 0, "shit" -300.
    static int convertScore(double errorMs);
    static int pointsOf(const char* judgement);
};
