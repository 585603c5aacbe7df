// The rich-presence texts of a song in play: the details line and the accuracy/score/misses state line.
#pragma once

#include <string>

class PlayState;

struct PlayPresence {
    // "<mode> <song> (<difficulty>) <letter rank>"
    static std::string details(const PlayState& play);
    // "Acc: <accuracy>% | Score: <score> | Misses: <misses>", after a line break when asked.
    static std::string state(const PlayState& play, bool leadingLineBreak);
};
