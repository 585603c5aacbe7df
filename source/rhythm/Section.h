// One section of a chart, held as its JSON object ("sectionNotes", "lengthInSteps", "mustHitSection"...).
#pragma once

#include "reflect/Value.h"

using SwagSection = Value;

class Section {
public:
    // A new section with all nine members as the chart editor makes it.
    static SwagSection make(double bpm, int lengthInSteps = 16, double startTimeMs = 0, double endTimeMs = 0);
};
