// The replay loader: one row per file of the replay folder, the details of the selected replay, and on
// ACCEPT the replay's chart prepared and the song started in replay mode. BACK returns to the options.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/FlxTypedGroup.h"
#include "rhythm/SongMetadata.h"
#include "shell/MusicBeatState.h"

class Alphabet;
class FlxText;
class Replay;

class LoadReplayState : public MusicBeatState {
public:
    explicit LoadReplayState(std::shared_ptr<TransitionData> transIn = nullptr,
                             std::shared_ptr<TransitionData> transOut = nullptr);

    static constexpr const char* NO_REPLAYS = "No Replays...";

    int curSelected = 0;
    std::vector<SongMetadata> songs;            // the song-to-week table
    std::vector<std::string> controlsStrings;   // row labels
    std::vector<std::string> actualNames;       // the file behind each row (empty for "No Replays...")
    std::shared_ptr<FlxTypedGroup<Alphabet>> grpControls;
    std::shared_ptr<FlxText> versionShit;
    std::shared_ptr<FlxText> poggerDetails;

    void create() override;
    void update(double elapsed) override;
    void changeSelection(int change = 0);

    int getWeekNumbFromSong(const std::string& name) const;
    void addWeek(const std::vector<std::string>& weekSongs, int week, const std::vector<std::string>& characters);
    void addSong(const std::string& songName, int week, const std::string& character);

    // The replay of a file in the replay folder; one that cannot be read keeps the defaults (readError).
    // The rows and details need only the record's scalar fields: a summary leaves its lists unbuilt.
    enum class Read { Whole, Summary };
    static std::shared_ptr<Replay> readReplay(const std::string& fileName, Read read = Read::Whole);
    // "<file name before its first "time"> <DIFFICULTY>".
    static std::string rowLabel(const std::string& fileName, const Replay& replay);
    static std::string details(const Replay& replay);

private:
    void listReplays();
    void startReplay(const std::string& fileName);
    static void dropReplay();
};
