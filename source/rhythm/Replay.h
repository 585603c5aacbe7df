// A recorded play: its file name in the replay folder and its record, with saving, loading and
// the lookup playback uses.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rhythm/Analysis.h"
#include "rhythm/ReplayNote.h"
#include "rhythm/ReplayRecord.h"

class Replay {
public:
    static constexpr const char* version = "1.2";  // the format version written into every file

    std::string path;  // file name inside the replay folder
    Value replay;      // the ReplayRecord
    std::string readError;  // why the last read kept the record as it was; "" when the file was read

    static constexpr long long maxFileBytes = 16ll << 20;  // a larger file is not read (readError says so)

    explicit Replay(std::string path);

    // Writes the play to "assets/replays/replay-<song>-time<ms>.veskReplay" and reads it back. A write
    // error is traced and the record stays in memory; it never ends the song.
    void SaveReplay(const std::vector<ReplayNote>& notes, const std::vector<std::string>& judgements,
                    const Analysis& analysis);
    // Replaces the record with the file's; a missing, malformed or too large file is traced, changes
    // nothing and sets readError.
    void LoadFromJSON();
    static std::shared_ptr<Replay> LoadReplay(const std::string& path);
    // The record's scalar fields only, its note, judgement and analysis lists left unbuilt (what a list
    // of replays shows), under LoadFromJSON's rules: a missing or malformed file keeps the defaults.
    static std::shared_ptr<Replay> LoadSummary(const std::string& path);

    // Index of the first songNotes entry of a note in `lane` whose strum time carries noteOffsetMs
    // (the play's offsets, ChartNotes::offsetMs). A record with "noteOffset" matches by chart time
    // (an entry's time minus that member) within chartTimeToleranceMs; an older one by exact strum time.
    std::optional<std::size_t> findNote(double strumTimeMs, int lane, double noteOffsetMs = 0) const;
    static constexpr double chartTimeToleranceMs = 0.01;

    static std::string folder();  // "assets/replays/" under the working folder
    // The record of a replay; null without one.
    static const Value& recordOf(const std::shared_ptr<Replay>& replay);

    // The chart of a replay played on a StepMania song: its converted chart, read only from
    // "assets/sm/<one folder>/converted.json". Nullopt, after an alert naming the path, when the path
    // is refused or the chart cannot be read.
    struct StepManiaChart {
        Value song;
        std::string folder;  // "assets/sm/<folder>"
    };
    static std::optional<StepManiaChart> readStepManiaChart(const std::string& chartPath);
    static constexpr const char* stepManiaAlertTitle = "SM Replays";
    // A song name made safe inside a file name: no separators, "..", control or forbidden characters,
    // at most 160 bytes (cut at a character start).
    static std::string safeFileName(const std::string& songName);

private:
    Value recordFor(const std::vector<ReplayNote>& notes, const std::vector<std::string>& judgements,
                    const Analysis& analysis) const;
    static std::optional<std::string> freeFileName(const std::string& song, double timeMs);
    // LoadFromJSON's read; with fields, only those members of the file's record are built.
    void readFile(const std::vector<std::string_view>* fields);
};
