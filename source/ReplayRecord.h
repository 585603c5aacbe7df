// The JSON object of a replay file, held as read: timestamp, noteSpeed, replayGameVer, songNotes, sf,
// sm, ana, isDownscroll, chartPath, songDiff, songName, songJudgements.
#pragma once

#include "reflect/Value.h"

class ReplayRecord {
public:
    // The record of a new Replay: song "No Song Found" at difficulty 1, no notes.
    static Value fresh();
    // Whether a parsed file is a replay record (an object naming its format version).
    static bool looksLikeReplay(const Value& record);
};
