// Timing segments: construction, chaining and the two linear lookups.
#include "rhythm/TimingStruct.h"

#include <cmath>
#include <limits>

#include "core/Trace.h"
#include "rhythm/Conductor.h"

namespace {
// Keeps the tempo map as one shared list of segments, each spanning a range of beats with its
// start and length in seconds. buildFromEvents empties the list and adds a segment for each usable
// tempo event through appendChained, which closes the segment before it and leaves the new one
// open. Both lookups scan from the front and return null when nothing fits. The events must come
// in beat order, as nothing here sorts them.
constexpr double kOpen = std::numeric_limits<double>::infinity();
}

std::vector<std::shared_ptr<TimingStruct>> TimingStruct::AllTimings;

TimingStruct::TimingStruct(double startBeat_, double bpm_, double endBeat_, double startTimeS)
    : bpm(bpm_), startBeat(startBeat_), endBeat(endBeat_ == -1 ? kOpen : endBeat_),
      startTime(startTimeS), length(kOpen) {}

void TimingStruct::clearTimings() { AllTimings = {}; }

void TimingStruct::addTiming(double startBeat, double bpm, double endBeat, double offsetS) {
    AllTimings.push_back(std::make_shared<TimingStruct>(startBeat, bpm, endBeat, offsetS));
}

void TimingStruct::appendChained(double startBeat, double bpm, double firstStartTimeS) {
    // The given start time lasts only for the first segment; later ones have it overwritten below
    // from the segment before.
    addTiming(startBeat, bpm, kOpen, firstStartTimeS);
    if (AllTimings.size() < 2) return;
    TimingStruct& previous = *AllTimings[AllTimings.size() - 2];
    TimingStruct& added = *AllTimings.back();
    previous.endBeat = startBeat;
    // bpm / 60 is beats per second: 16 beats at 120 bpm take 16 / 2 = 8 s, so the added segment
    // starts at 8 s.
    previous.length = (startBeat - previous.startBeat) / (previous.bpm / 60);
    added.startTime = previous.startTime + previous.length;
}

std::shared_ptr<TimingStruct> TimingStruct::getTimingAtBeat(double beat) {
    // Both ends are inclusive, so a beat on a boundary belongs to the earlier segment, whereas
    // getTimingAtTimestamp gives the boundary's time to the later one.
    for (const auto& segment : AllTimings)
        if (segment->startBeat <= beat && beat <= segment->endBeat) return segment;
    return nullptr;
}

std::shared_ptr<TimingStruct> TimingStruct::getTimingAtTimestamp(double ms) {
    for (const auto& segment : AllTimings)
        if (segment->startTime * 1000 <= ms && ms < (segment->startTime + segment->length) * 1000)
            return segment;
    trace("Apparently " + Dyn::toString(Value(ms)) + " is out of any segs");
    return nullptr;
}

void TimingStruct::buildFromEvents(const Value& eventObjects) {
    clearTimings();
    if (!eventObjects.is_array()) return;
    for (const Value& event : eventObjects) {
        if (!event.is_object() || Dyn::toString(event.value("type", Value())) != "BPM Change") continue;
        const double beat = Dyn::toFloat(event.value("position", Value()));
        const double tempo = Dyn::toFloat(event.value("value", Value()));
        // A skipped event adds no boundary, so the tempo before it simply runs on.
        if (!std::isfinite(beat) || !Conductor::isTempo(tempo)) {
            trace("skipping a \"BPM Change\" event without a usable beat and tempo");
            continue;
        }
        appendChained(beat, tempo, 0);
    }
}
