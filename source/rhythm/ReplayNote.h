// One recorded hit or miss of a replay: [strum time ms, sustain ms or -1 for a sustain piece, lane, error ms].
#pragma once

#include "reflect/Value.h"

class ReplayNote {
public:
    double strumTime = 0;   // ms; for a press that found no note, the song position
    double sustain = 0;     // ms; -1 for a sustain piece, 0 for a miss
    int lane = 0;           // 0..3
    double error = 0;       // ms, song position minus strum time (late positive); a miss stores the safe zone

    ReplayNote(double strumTime_, double sustain_, int lane_, double error_)
        : strumTime(strumTime_), sustain(sustain_), lane(lane_), error(error_) {}

    Value toValue() const { return Value::array({strumTime, sustain, lane, error}); }
};
