// The end of a song: input and media stop, the replay and the scores are saved, then the next
// screen: the next song of a story week, the results screen, or the menus.
#pragma once

#include <string>

class PlayState;

class SongEnd {
public:
    explicit SongEnd(PlayState& play);

    void run();  // endSong; a second call (a looping track ending again) does nothing
    bool ended() const { return ended_; }

    // The key scores are kept under: spaces to "-", "Dad-Battle" -> "Dadbattle", "Philly-Nice" -> "Philly".
    static std::string scoreKey(const std::string& title);

private:
    void saveScores();
    void endWeek();
    void nextStorySong();
    void backToFreeplay();
    void openResults();

    PlayState& play_;
    bool ended_ = false;
};
