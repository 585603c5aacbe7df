// The rich-presence texts of a song in play: the details line, the accuracy/score/misses state line,
// and the singer whose icon the presence shows.
#pragma once

#include <string>

class PlayState;

struct PlayPresence {
    // The opponent's icon key: a variant of a singer shows that singer ("mom-car" -> "mom").
    static std::string icon(const std::string& opponent);
    // "<song> (<difficulty>) <letter rank>"
    static std::string songLine(const PlayState& play, const std::string& song);
    // "<mode> <song> (<difficulty>) <letter rank>", the song named by the chart.
    static std::string details(const PlayState& play);
    static std::string paused(const PlayState& play);    // "PAUSED on <song line>"
    static std::string gameOver(const PlayState& play);  // "GAME OVER -- <song line>"
    // "Acc: <accuracy>% | Score: <score> | Misses: <misses>", after a line break when asked.
    static std::string state(const PlayState& play, bool leadingLineBreak);
};
