// One song worked out from its description: sections with singer and tempo, the notes of all three
// difficulties (easy ⊂ normal ⊂ hard, drawn by a seeded pattern generator), chart events, and the harmony
// that the instrumental and the sung tones share. Charts and audio are both written from this plan.
#pragma once

#include "AssetDescription.h"
#include "TempoMap.h"

#include <string>
#include <vector>

namespace assetgen {

enum Difficulty { Easy = 0, Normal = 1, Hard = 2 };

struct PlannedNote {
    int step = 0;            // from the song's start
    double strumMs = 0;      // song time of the step
    int direction = 0;       // 0 left, 1 down, 2 up, 3 right
    bool player = false;     // sung by the player's side
    double sustainMs = 0;
    unsigned difficulties = 0;  // bit d set: the note is in difficulty d's chart
    bool inChart(Difficulty d) const { return difficulties & (1u << d); }
};

struct PlannedSection {
    bool mustHit = true;   // the player's section
    bool changeBPM = false;
    bool altAnim = false;
    bool quiet = false;    // intro or outro: no notes, lighter accompaniment
};

struct PlannedEvent {
    std::string name, type;
    double position = 0;  // beats
    double value = 0;
};

struct Harmony {
    int root = 45;                 // MIDI note of the key's tonic, bass octave
    std::vector<int> scale;        // semitones of the seven degrees
    std::vector<int> progression;  // scale degree of each bar's chord, cycled
    int chordTone(int section, int tone) const;  // MIDI note: tone 0 root, 1 third, 2 fifth, 3 octave
};

class SongPlan {
public:
    static SongPlan fromSong(const Json& description);
    static SongPlan forMusic(const Json& description);  // accompaniment only: bpm, bars, harmony

    static std::string folderOf(const std::string& title);  // lower case, spaces to "-", fixed renames
    std::string chartPath(Difficulty d) const;              // assets/data/<folder>/<folder><suffix>.json
    std::string audioPath(const std::string& track) const;  // assets/songs/<folder>/<track>.ogg

    std::string title, folder;
    double bpm = 120;
    double speeds[3] = {1, 1, 1};
    Json characters;  // player1, player2, gfVersion, noteStyle, stage
    TempoMap tempo;
    std::vector<PlannedSection> sections;
    std::vector<PlannedNote> notes;  // sorted by time
    std::vector<PlannedEvent> events;
    Harmony harmony;
    double lengthS = 0;  // audio length, tail included

private:
    void buildSections(const Json& description);
    void buildNotes(const Json& description);
    void buildEvents(const Json& description);
    void checkDensity() const;
};

}  // namespace assetgen
