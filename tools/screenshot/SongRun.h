// qvt-screenshot's song options: --song KEY [--difficulty 0|1|2] [--botplay] starts that song's
// gameplay screen directly (on the harness clock: the audio device renders in step with the frames),
// --replay FILE plays a saved replay file back through the gameplay screen (its song and difficulty
// from the file), and --report FILE.json writes the screens visited in order and, per song played,
// its judgement counters, misses, score, accuracy, highest combo, final health and replay file name.
// A song run starts from the default settings in a throwaway per-user folder.
#pragma once

#include <string>
#include <vector>

#include "reflect/Value.h"

class Application;

class SongRun {
public:
    // Takes the song options out of args (the rest is left for the screenshot session); false with a
    // message on bad input.
    bool parse(std::vector<std::string>& args, std::string& error);
    bool wanted() const { return startsSong() || !reportPath_.empty(); }
    bool startsSong() const { return !song_.empty() || !replayFile_.empty(); }

    // A song run plays with the default settings in a throwaway per-user folder: it neither reads
    // nor changes the player's own save slot. Call before the program starts.
    static void useFreshUserFolder();
    void beforeFrame(Application& app, int frame);  // starts the song once the first screen is up, then watches
    bool writeReport(std::string& error) const;     // true when no report was asked for

private:
    void startSong();
    void loadReplay();  // the replay file's song, as the replay list does it
    void watch();

    std::string song_;  // song key, e.g. "event-horizon"
    int difficulty_ = 1;
    bool botplay_ = false;
    std::string replayFile_;
    std::string reportPath_;
    bool started_ = false;

    std::vector<std::string> screens_;
    std::string lastScreen_;
    const void* currentPlay_ = nullptr;  // the gameplay screen being watched
    Value songStart_;                    // its counters when it started (story weeks keep counting)
    Value songs_ = Value::array();
};
