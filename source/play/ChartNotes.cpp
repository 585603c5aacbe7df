// Note generation from a chart's sections.
#include "play/ChartNotes.h"

#include <algorithm>
#include <cmath>

#include "core/FlxG.h"
#include "core/Trace.h"
#include "play/PlayState.h"
#include "rhythm/Conductor.h"
#include "rhythm/Note.h"
#include "rhythm/Record.h"
#include "settings/VeskEngineData.h"

namespace {

// More segments than a long song has steps: a malformed sustain length, cut so set-up ends.
constexpr double maxSegments = 100000;

// Appends one segment per whole step of the head's length. The head must already be the last entry
// in notes, because notes.back() becomes the first segment's previous note and each later segment
// links to the one before it.
void addSustainSegments(std::vector<std::shared_ptr<Note>>& notes, const std::shared_ptr<Note>& head, bool player) {
    double steps = head->sustainLength / Conductor::stepCrochet;
    if (!(steps > 0)) return;  // none, negative or not a number
    head->isParent = true;
    if (steps > maxSegments) {
        trace("a sustain of " + std::to_string(head->sustainLength) + " ms is cut to " +
              std::to_string(static_cast<int>(maxSegments)) + " steps");
        steps = maxSegments;
    }
    // Only whole steps count: with a 150 ms step, a 400 ms hold gives 2.67, so two segments, 150
    // and 300 ms after the head. A hold shorter than a step gets none, though its head stays
    // marked as a parent.
    for (int i = 0; i < static_cast<int>(std::floor(steps)); ++i) {
        auto segment = std::make_shared<Note>(head->strumTime + Conductor::stepCrochet * (i + 1), head->noteData,
                                              notes.back(), true);
        segment->scrollFactor.set(0, 0);
        segment->mustPress = player;
        if (player) segment->x += FlxG::width / 2.0;
        segment->parent = head;
        segment->spotInLine = i;
        head->children.push_back(segment);
        notes.push_back(std::move(segment));
    }
}

}  // namespace

double ChartNotes::offsetMs() {
    const double saved = PlayState::offsetTesting ? 0 : VeskEngineData::get<double>("offset");
    // A songOffset that is not a number would otherwise spread to every strum time, and build()
    // would then put all notes at 0.
    return saved + (std::isfinite(PlayState::songOffset) ? PlayState::songOffset : 0);
}

std::vector<std::shared_ptr<Note>> ChartNotes::build(const Value& song, bool playerOnly) {
    std::vector<std::shared_ptr<Note>> notes;
    const double offsetMs = ChartNotes::offsetMs();
    for (const Value& section : Record::get(song, "notes")) {
        const bool mustHitSection = Record::getBool(section, "mustHitSection");
        for (const Value& entry : Record::get(section, "sectionNotes")) {
            double strumTime = Dyn::toFloat(Record::at(entry, 0)) + offsetMs;
            if (!(strumTime >= 0)) strumTime = 0;  // negative or not a number
            const double chartLane = Dyn::toFloat(Record::at(entry, 1));
            // Lanes past 3 wrap onto the four columns, so chart lane 6 becomes lane 2.
            const int lane = Dyn::wrapToInt(std::trunc(std::fmod(chartLane, 4)));
            // Lanes above 3 belong to the side the section is not for: lane 5 in a must-hit
            // section is the opponent's lane 1.
            const bool player = chartLane > 3 ? !mustHitSection : mustHitSection;

            // Skipped before the note is made, so the chain of previous notes links kept notes
            // only.
            if (playerOnly && !player) continue;
            auto head = std::make_shared<Note>(strumTime, lane, notes.empty() ? nullptr : notes.back(), false);
            head->sustainLength = Dyn::toFloat(Record::at(entry, 2));
            head->scrollFactor.set(0, 0);
            notes.push_back(head);
            addSustainSegments(notes, head, player);
            head->mustPress = player;
            if (player) head->x += FlxG::width / 2.0;
        }
    }
    // Segments are appended right behind their head and can be later than the next entry's head,
    // hence the sort. Being stable, it keeps chart order for equal times. Countdown and
    // NoteScroller both read the queue from the front and rely on this order.
    std::stable_sort(notes.begin(), notes.end(),
                     [](const auto& a, const auto& b) { return a->strumTime < b->strumTime; });
    return notes;
}
