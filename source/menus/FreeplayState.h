// The free-play list: the songs of the list file and of the StepMania folders, each at three
// difficulties, with the best score counting up, the best combo, the difficulty and its rating, and
// the selected song's instrumental as a preview. ENTER plays the chart, BACK returns to the main
// menu, and a code typed on the list switches it to the alternate list for the run. The charts near
// the selection are read and rated on a loader before the selection reaches them.
#pragma once

#include <array>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "core/FlxTypedGroup.h"
#include "menus/MusicPreview.h"
#include "reflect/Value.h"
#include "rhythm/Song.h"
#include "rhythm/SongMetadata.h"
#include "shell/MusicBeatState.h"
#include "sys/LockedDeque.h"
#include "sys/Thread.h"

class Alphabet;
class FlxText;
class HealthIcon;

class FreeplayState : public MusicBeatState {
public:
    // One difficulty slot of an entry. A list song's chart is read on first use; a chart the
    // manifests do not list, or that cannot be read, leaves the slot empty.
    struct ChartSlot {
        std::string file;     // chart name (key and difficulty suffix); "" for a StepMania entry
        bool listed = false;  // a chart is there to read
        bool loaded = false;  // read already (or found unreadable)
        Value chart;          // null: empty
        double rating = 0;    // difficulty rating, worked out with the chart
        bool queued = false;  // handed to the loader, not read yet
    };
    using ChartSlots = std::array<ChartSlot, 3>;  // easy, normal, hard

    FreeplayState();
    ~FreeplayState() override;

    static std::vector<SongMetadata> songs;    // the entries, in display order
    static std::vector<ChartSlots> songData;   // each entry's slots, at the entry's index
    static int curSelected;
    static int curDifficulty;                  // 0 easy, 1 normal, 2 hard
    static bool secretUnlocked;                // the alternate list for the rest of the run
    static bool openedPreview;                 // set by the chart preview while it is open

    std::shared_ptr<FlxTypedGroup<Alphabet>> grpSongs;
    std::vector<std::shared_ptr<HealthIcon>> iconArray;
    std::shared_ptr<FlxText> scoreText, diffText, diffCalcText, comboText;
    int lerpScore = 0;       // the score shown
    int intendedScore = 0;   // the best score of the selection
    std::string combo;       // the best combo of the selection
    std::string charInputs;  // the hidden code typed so far
    std::string secret;      // the hidden code

    void create() override;
    void update(double elapsed) override;

    void changeSelection(int change = 0);
    void changeDiff(int change = 0);
    void checkCodeInput();

    // The chart of an entry at a difficulty, read on first use; null for an empty slot.
    static const Value* chartAt(std::size_t entry, int difficulty);
    // A line of the list file, "name:character:week" (character "bf" and week 0 when left out).
    static SongMetadata listEntry(const std::string& line);
    // The song key of a name: spaces to "-", then the two whole-name renames.
    static std::string songKey(const std::string& name);

private:
    static void loadList(const std::string& listKey);
    static void loadStepManiaSongs();
    static void addStepManiaFolder(const std::string& folder);
    void buildScreen();
    void showScore();
    void followSelectionTempo();
    bool selectionBeingRead() const;
    void playPreview();
    void startPreviewWhenDecoded();
    void startSong();

    MusicPreview stepManiaPreview_;

    // A chart read and rated on the loader, for its slot.
    struct ChartRead {
        std::size_t entry = 0;
        int difficulty = 0;
        Song::ChartFile file;
        Value chart;  // null: unreadable
        double rating = 0;
    };
    // Reads and rates a chart (any thread); an unreadable one is traced and left null.
    static void readChart(const Song::ChartFile& file, Value& chart, double& rating);
    void readAhead();       // the unread slots of and near the selection go to a loader (one at a time)
    void takeChartsRead();  // each update: what the loader read fills its slots
    void stopReading();

    static constexpr int readAheadEntries = 2;  // entries on each side of the selection
    LockedDeque<ChartRead> chartsRead_;
    std::atomic<bool> readerDone_{true};
    std::atomic<bool> stopReading_{false};
    std::shared_ptr<Thread> reader_;  // a loader: headless runs wait for it before each frame
};
