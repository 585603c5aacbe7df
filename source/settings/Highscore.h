// Best scores per song key and week key, best combo ranks per song key; mirrored into the save slot and
// flushed after every change. Bot play stores nothing.
#pragma once

#include <map>
#include <string>

struct Highscore {
    static std::map<std::string, int> songScores;          // song key or week key -> best score
    static std::map<std::string, std::string> songCombos;  // song key -> best combo rank ("MFC", "GFC", ...)

    // song + "-easy" (0), "" (1, and any other), "-hard" (2).
    static std::string formatSong(const std::string& song, int diff);
    // "week<week>" with the difficulty suffix.
    static std::string formatWeek(int week, int diff);

    // Getters create (and flush) an empty entry when there is none.
    static int getScore(const std::string& song, int diff);
    static std::string getCombo(const std::string& song, int diff);
    static int getWeekScore(int week, int diff);
    // MFC 4, GFC 3, FC 2, SDCB 1, anything else 0 (exact text).
    static int getComboInt(const std::string& combo);

    // Keep the better of stored and new; `combo` is a score-line tag such as "(GFC) A".
    static void saveScore(const std::string& song, int score = 0, int diff = 0);
    static void saveCombo(const std::string& song, const std::string& combo, int diff = 0);
    static void saveWeekScore(int week = 1, int score = 0, int diff = 0);

    static void setScore(const std::string& key, int score);
    static void setCombo(const std::string& key, const std::string& combo);

    // Takes the maps from the save slot when it holds them; entries of the wrong kind are dropped with a trace.
    static void load();
    // The options' score wipe: both save fields to null; every entry 0 / empty text, keys kept.
    static void resetScores();
};
