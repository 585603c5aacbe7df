// Web-portal scoreboard and medal wrapper. Nothing in this game logs in, so isLoggedIn stays false and posting
// and unlocking do nothing; the board list and the hooks stand in for the portal client and are set only by tests.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

struct XQio {
    static bool isLoggedIn;

    // Scoreboard names of the current session, walked in id order; empty without a session.
    static std::vector<std::string> scoreboards;
    // The portal client's own score post (board name, score, tag); unset without a client.
    static std::function<void(const std::string& board, int score, const std::string& tag)> submitScore;

    // The portal client's medal unlock (medal id); unset without a client.
    static std::function<void(int medal)> sendMedalUnlock;
    static std::set<int> unlockedMedals;  // medals of the session already unlocked

    // Unlocks the medal unless it is already unlocked; nothing unless logged in.
    static void unlockMedal(int medal);

    // Posts score to every board of the session named exactly `song`, tagged "Uhh meow?"; nothing unless logged in.
    static void postScore(int score, const std::string& song);
};
