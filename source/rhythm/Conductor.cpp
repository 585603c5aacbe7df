// Song clock state and the section-based tempo map.
#include "rhythm/Conductor.h"

#include <cmath>
#include <cstdint>

#include "core/Trace.h"
#include "rhythm/Record.h"
#include "settings/VeskEngineData.h"

// Keeps the one shared song clock and the lengths derived from it. changeBPM turns a tempo into
// beat and step lengths, the safe-frame setters turn a frame count into the hit window, and
// mapBPMChanges walks a chart's sections to record where the tempo changes. The map is built apart
// from the clock: mapping leaves the current tempo alone, and changeBPM does not rebuild the map.
double Conductor::bpm = 100;
double Conductor::crochet = (60.0 / 100) * 1000;
double Conductor::stepCrochet = Conductor::crochet / 4;
double Conductor::songPosition = 0;
double Conductor::lastSongPos = 0;
int Conductor::safeFrames = 10;
// Statics here are initialised top to bottom, so timeScale must stay below this line: 10 frames
// give floor(166.67) = 166 ms and a scale of 1.
double Conductor::safeZoneOffset = Conductor::safeZoneFor(10);
double Conductor::timeScale = Conductor::safeZoneOffset / 166;
std::vector<TempoChange> Conductor::bpmChangeMap;

double Conductor::safeZoneFor(int frames) {
    return Dyn::wrapToInt(std::floor((frames / 60.0) * 1000));
}

bool Conductor::isTempo(double value) { return value > 0 && value <= maxTempo; }  // NaN fails both

void Conductor::changeBPM(double newBpm, bool /*recalcLength*/) {
    if (!isTempo(newBpm)) {  // 0 would make every length infinite, a huge tempo every sustain endless pieces
        trace("ignoring the tempo " + Dyn::toString(Value(newBpm)) + ", keeping " + Dyn::toString(Value(bpm)));
        return;
    }
    bpm = newBpm;
    crochet = (60 / newBpm) * 1000;
    stepCrochet = crochet * 0.25;
}

void Conductor::recalculateTimings() { useSafeFrames(VeskEngineData::get<int>("frames")); }

void Conductor::useSafeFrames(int frames) {
    safeFrames = frames;
    safeZoneOffset = safeZoneFor(frames);
    // Must follow the new offset: 20 frames give 333 ms and a scale of about 2.006.
    timeScale = safeZoneOffset / 166;
}

namespace {
std::string describe(const std::vector<TempoChange>& map) {
    std::string text = "[";
    for (const TempoChange& change : map) {
        // Longer than the opening bracket means an entry has already been written.
        if (text.size() > 1) text += ", ";
        text += "{stepTime: " + std::to_string(change.stepTime) +
                ", songTime: " + Dyn::toString(Value(change.songTime)) +
                ", bpm: " + Dyn::toString(Value(change.bpm)) + "}";
    }
    return text + "]";
}
}  // namespace

void Conductor::mapBPMChanges(const Value& song) {
    bpmChangeMap = {};
    double currentBpm = Record::getFloat(song, "bpm");
    if (!isTempo(currentBpm)) currentBpm = bpm;  // a chart without a usable tempo counts at the clock's
    int totalSteps = 0;
    double totalPos = 0;  // ms
    const Value& sections = Record::get(song, "notes");
    const std::size_t count = sections.is_array() ? sections.size() : 0;
    for (std::size_t i = 0; i < count; ++i) {
        const Value& section = sections[i];
        const Value& sectionBpm = Record::get(section, "bpm");  // missing: a change to 0
        if (Record::getBool(section, "changeBPM") &&
            (sectionBpm.is_null() || Dyn::toFloat(sectionBpm) != currentBpm)) {
            if (isTempo(Dyn::toFloat(sectionBpm))) {
                currentBpm = Dyn::toFloat(sectionBpm);
                // Pushed before this section's length is added, so the change sits at the
                // section's start.
                bpmChangeMap.push_back({totalSteps, totalPos, currentBpm});
            } else {
                trace("section " + std::to_string(i) + " changes to no usable tempo; keeping " + Dyn::toString(Value(currentBpm)));
            }
        }
        const int deltaSteps = Record::getInt(section, "lengthInSteps");
        // Step counts wrap like the chart format's 32-bit integers instead of overflowing.
        totalSteps = static_cast<int>(static_cast<std::uint32_t>(totalSteps) + static_cast<std::uint32_t>(deltaSteps));
        // Uses the tempo now in force: at 120 bpm a step is 125 ms, so a section of 16 steps adds
        // 2000 ms.
        totalPos += ((60 / currentBpm) * 1000 * 0.25) * deltaSteps;
    }
    trace("new BPM map BUDDY " + describe(bpmChangeMap));
}
