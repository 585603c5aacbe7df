// Web-portal scoreboard wrapper. Nothing in this game logs in, so isLoggedIn stays false and posting is a no-op;
// the board list and the submit hook stand in for the portal client's session and are set only by tests.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct XQio {
    static bool isLoggedIn;

    // Scoreboard names of the current session, walked in id order; empty without a session.
    static std::vector<std::string> scoreboards;
    // The portal client's own score post (board name, score, tag); unset without a client.
    static std::function<void(const std::string& board, int score, const std::string& tag)> submitScore;

    // Posts score to every board of the session named exactly `song`, tagged "Uhh meow?"; nothing unless logged in.
    static void postScore(int score, const std::string& song);
};
