// The header of a StepMania file: its tags as raw text, the tempo segments and "BPM Change"
// events rebuilt from BPMS (in beat order), and the stops of STOPS.
#pragma once

#include <string>
#include <vector>

#include "rhythm/Event.h"

class SMHeader {
public:
    std::vector<std::string> _header;
    std::string TITLE, SUBTITLE, ARTIST, GENRE, CREDIT, MUSIC, BANNER, BACKGROUND, CDTITLE;
    std::string OFFSET;  // s, as text
    std::string BPMS;    // "beat=bpm,beat=bpm..."
    std::string STOPS;   // "beat=seconds,beat=seconds..."
    std::vector<Event> changeEvents;

    explicit SMHeader(std::vector<std::string> headerEntries);

    void readHeaderLine(const std::string& entry);
    // With `build` the timing segments and events are rebuilt (result 0); otherwise the bpm in
    // force at the beat: the last entry starting at or before it, else the first entry's. The BPMS
    // entries are taken in beat order (files list them in any order), entries without a beat last.
    double getBPM(double beat, bool build = false);
    // The start beat of the index-th entry in that order; 0 past the end.
    double getBeatFromBPMIndex(int index) const;
    // Seconds the music stands still before the beat: the stops at beats before it (a stop at the beat
    // itself delays what follows, not the beat).
    double stopSecondsBefore(double beat) const;
    std::size_t stopCount() const { return stops_.size(); }

    static void registerReflection();  // "smTools.SMHeader"
    // OFFSET in seconds; 0 when the tag is missing or holds no finite number.
    double offsetSeconds() const;

private:
    struct BeatEntry {
        double beat;
        double value;  // bpm, or seconds of a stop
    };
    std::vector<BeatEntry> tempoEntries() const;
    std::vector<BeatEntry> stops_;  // finite, positive, in beat order
};
