// The header of a StepMania file: its tags as raw text, the tempo segments and "BPM Change"
// events rebuilt from BPMS.
#pragma once

#include <string>
#include <vector>

#include "Event.h"

class SMHeader {
public:
    std::vector<std::string> _header;
    std::string TITLE, SUBTITLE, ARTIST, GENRE, CREDIT, MUSIC, BANNER, BACKGROUND, CDTITLE;
    std::string OFFSET;  // s, as text
    std::string BPMS;    // "beat=bpm,beat=bpm..."
    std::vector<Event> changeEvents;

    explicit SMHeader(std::vector<std::string> headerEntries);

    void readHeaderLine(const std::string& entry);
    // With `build` the timing segments and events are rebuilt (result 0); otherwise the bpm in
    // force at the beat: the last listed entry starting at or before it, else the first entry's.
    double getBPM(double beat, bool build = false);
    double getBeatFromBPMIndex(int index) const;
    // OFFSET in seconds; 0 when the tag is missing or holds no finite number.
    double offsetSeconds() const;

private:
    struct TempoEntry {
        double beat;
        double bpm;
    };
    std::vector<TempoEntry> tempoEntries() const;
};
