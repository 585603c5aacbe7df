// Stand-in until the screen is built: BACK returns to the main menu. unlockNextWeek records its calls.
#pragma once

#include <vector>

#include "MusicBeatState.h"

class StoryMenuState : public MusicBeatState {
public:
    using MusicBeatState::MusicBeatState;

    void update(double elapsed) override;

    // Unlocks the week after `week`; for now it only records the call.
    static void unlockNextWeek(int week);
    static inline std::vector<int> unlockedAfter;  // the weeks unlockNextWeek was called with
};
