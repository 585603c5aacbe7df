// Rich-presence texts of the gameplay screen.
#include "play/PlayPresence.h"

#include "play/PlayState.h"
#include "rhythm/Ratings.h"
#include "rhythm/Record.h"
#include "shell/HelperFunctions.h"
#include "sys/Std.h"

// Builds each text on the spot from the play state's current fields, so a text is a snapshot and
// must be rebuilt to follow the score. The details, paused and game-over lines are all songLine
// behind a different prefix.
std::string PlayPresence::icon(const std::string& opponent) {
    if (opponent == "mom-car") return "mom";
    if (opponent == "monster-christmas") return "monster";
    if (opponent == "senpai-angry") return "senpai";
    return opponent;
}

std::string PlayPresence::songLine(const PlayState& play, const std::string& song) {
    return song + " (" + play.storyDifficultyText + ") " + Ratings::GenerateLetterRank(play.accuracy);
}

// Reads the name from the chart rather than curSong, which generateSong fills only later in
// set-up; the first presence is sent before that.
std::string PlayPresence::details(const PlayState& play) {
    return play.detailsText + " " + songLine(play, Dyn::toString(Record::get(PlayState::SONG, "song")));
}

std::string PlayPresence::paused(const PlayState& play) { return "PAUSED on " + songLine(play, play.curSong); }

std::string PlayPresence::gameOver(const PlayState& play) { return "GAME OVER -- " + songLine(play, play.curSong); }

std::string PlayPresence::state(const PlayState& play, bool leadingLineBreak) {
    return std::string(leadingLineBreak ? "\n" : "") + "Acc: " +
           Std::string(HelperFunctions::truncateFloat(play.accuracy, 2)) + "% | Score: " +
           std::to_string(play.songScore) + " | Misses: " + std::to_string(PlayState::misses);
}
