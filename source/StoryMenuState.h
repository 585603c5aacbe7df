// The story-mode week menu. For now: accept starts the first week on normal; startWeek writes what a
// week's start hands to the gameplay screen.
#pragma once

#include <string>
#include <vector>

#include "MusicBeatState.h"

class StoryMenuState : public MusicBeatState {
public:
    StoryMenuState() = default;

    void create() override;
    void update(double elapsed) override;

    // The weeks' songs in play order (a fresh list on every call).
    static std::vector<std::vector<std::string>> weekData();
    // Writes the week's playlist, story flag, difficulty, week, first chart and fresh week counters,
    // then starts the first song.
    static void startWeek(int week, int difficulty);
    // Unlocks the week after `week`; for now it only records the call.
    static void unlockNextWeek(int week);
    static inline std::vector<int> unlockedAfter;  // the weeks unlockNextWeek was called with
};
