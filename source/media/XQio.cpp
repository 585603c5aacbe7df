// Web-portal scoreboard wrapper: score posts to the session's boards by exact name.
#include "media/XQio.h"

// Holds the session's shared state and passes medals and scores to the hooks, doing nothing while
// logged out or without a hook.
bool XQio::isLoggedIn = false;
std::vector<std::string> XQio::scoreboards;
std::function<void(const std::string&, int, const std::string&)> XQio::submitScore;
std::function<void(int)> XQio::sendMedalUnlock;
std::set<int> XQio::unlockedMedals;

void XQio::unlockMedal(int medal) {
    if (!isLoggedIn || !sendMedalUnlock) return;
    // insert reports true for a new id only, so repeats send nothing.
    if (unlockedMedals.insert(medal).second) sendMedalUnlock(medal);
}

void XQio::postScore(int score, const std::string& song) {
    if (!isLoggedIn || !submitScore) return;
    for (const std::string& board : scoreboards)
        if (board == song) submitScore(board, score, "Uhh meow?");
}
