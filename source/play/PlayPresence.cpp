// Rich-presence texts of the gameplay screen.
#include "play/PlayPresence.h"

#include "play/PlayState.h"
#include "rhythm/Ratings.h"
#include "rhythm/Record.h"
#include "shell/HelperFunctions.h"
#include "sys/Std.h"

std::string PlayPresence::details(const PlayState& play) {
    return play.detailsText + " " + Dyn::toString(Record::get(PlayState::SONG, "song")) + " (" +
           play.storyDifficultyText + ") " + Ratings::GenerateLetterRank(play.accuracy);
}

std::string PlayPresence::state(const PlayState& play, bool leadingLineBreak) {
    return std::string(leadingLineBreak ? "\n" : "") + "Acc: " +
           Std::string(HelperFunctions::truncateFloat(play.accuracy, 2)) + "% | Score: " +
           std::to_string(play.songScore) + " | Misses: " + std::to_string(PlayState::misses);
}
