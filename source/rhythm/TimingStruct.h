// A stretch of constant tempo (timing segment) and the list of the current chart's segments,
// used to turn song times into beats across tempo changes.
#pragma once

#include <memory>
#include <vector>

#include "reflect/Value.h"

class TimingStruct {
public:
    double bpm = 0;        // beats per minute
    double startBeat = 0;  // beats
    double endBeat = 0;    // beats; +inf while the segment is open
    double startTime = 0;  // s
    double length = 0;     // s; +inf while the segment is open

    TimingStruct(double startBeat, double bpm, double endBeat, double startTimeS);

    static std::vector<std::shared_ptr<TimingStruct>> AllTimings;

    static void clearTimings();
    // endBeat -1 opens the segment; the length is always open until a builder closes it.
    static void addTiming(double startBeat, double bpm, double endBeat, double offsetS);
    // Adds an open segment at `startBeat` and, when one precedes it, closes that one there and
    // chains the new one's start time to its end (the rule every segment builder follows).
    static void appendChained(double startBeat, double bpm, double firstStartTimeS);
    // First segment with startBeat <= beat <= endBeat, or nullptr.
    static std::shared_ptr<TimingStruct> getTimingAtBeat(double beat);
    // First segment with startTime*1000 <= ms < (startTime+length)*1000, or nullptr (traced).
    static std::shared_ptr<TimingStruct> getTimingAtTimestamp(double ms);
    // Rebuilds the segments from a chart's events: one per "BPM Change", in list order.
    static void buildFromEvents(const Value& eventObjects);
};
