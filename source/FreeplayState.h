// The free-play list: the songs of data/freeplaySonglist.txt, up and down choose a song, left and
// right the difficulty, accept plays it; back returns to the main menu.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "MusicBeatState.h"

class ChoiceList;

class FreeplayState : public MusicBeatState {
public:
    FreeplayState();
    ~FreeplayState() override;

    void create() override;
    void update(double elapsed) override;

    // Writes the song's chart and free-play statics and starts it.
    static void playSong(const std::string& title, int week, int difficulty);

private:
    struct Entry {
        std::string title;
        int week = 0;
    };
    void showSongs();
    std::vector<Entry> songs_;
    int difficulty_ = 1;
    std::unique_ptr<ChoiceList> list_;
};
