// The notes a chart generates before any sprite exists: one per note entry plus one per whole step
// of each sustain, with the player/opponent split of the sections, sorted by time.
#pragma once

#include <optional>
#include <vector>

#include "reflect/Value.h"

// A note entry of a section as read: [strum time ms, lane, sustain ms]; further entries are ignored.
struct ChartEntry {
    double time;     // ms of chart time
    double lane;     // 0..7 as written
    double sustain;  // ms; 0 when absent or not a finite number
};

struct NoteRecord {
    double strumTime = 0;      // ms of song time (chart time + offsets, at least 0)
    int noteData = 0;          // direction 0..3
    bool mustPress = false;    // the player's note
    double sustainLength = 0;  // ms, on the head note
    bool isSustainNote = false;
    int spotInLine = 0;        // index of a sustain piece within its chain

    // offsetMs: the saved offset plus the song's offset; stepCrochetMs spaces the sustain pieces.
    // Entries that are not arrays of finite numbers, or with a negative lane, are skipped.
    static std::vector<NoteRecord> fromChart(const Value& song, double offsetMs, double stepCrochetMs);

    // The entry when its time and lane are finite numbers, else nullopt.
    static std::optional<ChartEntry> readEntry(const Value& entry);

    static constexpr int kMaxSustainPieces = 1 << 13;  // per note; longer sustains are cut (traced)
    // Per chart, so that a malformed chart of many huge sustains cannot exhaust memory (a real chart
    // holding every lane down for ten minutes at 300 bpm needs under 10^5).
    static constexpr int kMaxChartSustainPieces = 1 << 17;
};
