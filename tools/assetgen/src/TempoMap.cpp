// Lookups scan sections from the end: maps are short (one entry per section).
#include "TempoMap.h"

#include <stdexcept>

namespace assetgen {

// Starts each section where the previous one ends, so start steps rise strictly, which sectionAt
// relies on. After 16 steps at 120 bpm (125 ms each) the next section starts at step 16 and 2000
// ms.
void TempoMap::addSection(int lengthSteps, double bpm) {
    if (bpm <= 0 || lengthSteps <= 0) throw std::runtime_error("a section needs a positive tempo and length");
    TempoSection section{0, 0, bpm, lengthSteps};
    if (!sections_.empty()) {
        const auto& last = sections_.back();
        section.startStep = last.startStep + last.lengthSteps;
        section.startMs = last.startMs + stepLengthAt(last.bpm) * last.lengthSteps;
    }
    sections_.push_back(section);
}

const TempoSection& TempoMap::sectionAt(double step) const {
    if (sections_.empty()) throw std::logic_error("empty tempo map");
    // Scanning backwards, the first start at or before the step wins, so a step on a boundary
    // belongs to the later section.
    for (auto it = sections_.rbegin(); it != sections_.rend(); ++it)
        if (it->startStep <= step) return *it;
    // Reached only for steps before 0, which then use the first tempo.
    return sections_.front();
}

double TempoMap::stepToMs(double step) const {
    const auto& section = sectionAt(step);
    return section.startMs + stepLengthAt(section.bpm) * (step - section.startStep);
}

double TempoMap::stepLengthMs(double step) const { return stepLengthAt(sectionAt(step).bpm); }

int TempoMap::totalSteps() const { return sections_.empty() ? 0 : sections_.back().startStep + sections_.back().lengthSteps; }

double TempoMap::totalMs() const { return sections_.empty() ? 0 : stepToMs(totalSteps()); }

}  // namespace assetgen
