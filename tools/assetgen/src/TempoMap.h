// Song time of every step, section by section, with the same arithmetic as the game's tempo map:
// a section's steps last (60 / bpm) * 1000 * 0.25 ms each, and sections follow each other without gaps.
#pragma once

#include <vector>

namespace assetgen {

struct TempoSection {
    int startStep = 0;
    double startMs = 0;
    double bpm = 0;
    int lengthSteps = 16;
};

class TempoMap {
public:
    void addSection(int lengthSteps, double bpm);

    const std::vector<TempoSection>& sections() const { return sections_; }
    double stepToMs(double step) const;  // past the end, the last tempo goes on
    double stepLengthMs(double step) const;
    int totalSteps() const;
    double totalMs() const;
    static double stepLengthAt(double bpm) { return 60 / bpm * 1000 * 0.25; }

private:
    const TempoSection& sectionAt(double step) const;
    std::vector<TempoSection> sections_;
};

}  // namespace assetgen
