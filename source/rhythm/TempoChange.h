// One entry of the song clock's step-based tempo map, stamped at the start of a tempo-changing section.
#pragma once

struct TempoChange {
    int stepTime = 0;       // steps from the song's start
    double songTime = 0;    // ms from the song's start
    double bpm = 0;         // tempo from this section on
};
