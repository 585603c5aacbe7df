// New sections with the editor's defaults.
#include "rhythm/Section.h"

// Builds a section without notes as a plain JSON object, setting each member explicitly so that
// later reads find them; it belongs to no chart until the caller adds it.
SwagSection Section::make(double bpm, int lengthInSteps, double startTimeMs, double endTimeMs) {
    Value section = Value::object();
    section["lengthInSteps"] = lengthInSteps;
    section["bpm"] = bpm;
    section["changeBPM"] = false;
    section["mustHitSection"] = true;
    section["sectionNotes"] = Value::array();
    section["typeOfSection"] = 0;
    section["altAnim"] = false;
    section["startTime"] = startTimeMs;
    section["endTime"] = endTimeMs;
    return section;
}
