// The chart as notes: every note entry of every section becomes a Note (a tap, or a head with one
// sustain segment per step of its length), sorted by strum time, ready to be spawned.
#pragma once

#include <memory>
#include <vector>

#include "reflect/Value.h"

class Note;

struct ChartNotes {
    // The notes of `song` in strum-time order. Strum times carry offsetMs(); opponent notes are left
    // out when `playerOnly`.
    static std::vector<std::shared_ptr<Note>> build(const Value& song, bool playerOnly);
    // The ms every note's strum time carries over its chart time: the save field "offset" (left out
    // in an offset calibration run, which measures it) plus PlayState::songOffset, each finite or 0.
    static double offsetMs();
};
