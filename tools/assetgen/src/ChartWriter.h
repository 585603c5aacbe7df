// The chart JSON of one difficulty of a planned song: {"song": {...}} with sections, notes and events.
#pragma once

#include "SongPlan.h"

namespace assetgen {

class ChartWriter {
public:
    static Json chart(const SongPlan& plan, Difficulty difficulty);
    // The chart lane of a note in its section: 0-3 for the side the section names, 4-7 for the other.
    static int laneOf(const PlannedNote& note, bool sectionMustHit);
};

}  // namespace assetgen
