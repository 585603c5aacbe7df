// The JSON object of a replay file, held as read: timestamp, noteSpeed, replayGameVer, songNotes, sf,
// sm, ana, isDownscroll, chartPath, songDiff, songName, songJudgements, and noteOffset (ms the play's
// strum times carried over their chart times; files saved before it have none).
#pragma once

#include "reflect/Value.h"

class ReplayRecord {
public:
    // The record of a new Replay: song "No Song Found" at difficulty 1, no notes.
    static Value fresh();
    // Whether a parsed file is a replay record (an object naming its format version).
    static bool looksLikeReplay(const Value& record);
};
