// Note generation from the sections' note entries.
#include "rhythm/NoteRecord.h"

#include <algorithm>
#include <cmath>

#include "core/Trace.h"
#include "rhythm/Record.h"

// Turns chart entries into a flat, time-sorted list of note records. readEntry checks and reads
// one entry, addNote turns it into a head plus its sustain pieces, and fromChart runs this over
// the sections and sorts at the end. One piece budget is shared by the whole chart, so sustains in
// earlier sections are served first.
std::optional<ChartEntry> NoteRecord::readEntry(const Value& entry) {
    const Value& time = Record::at(entry, 0);
    const Value& lane = Record::at(entry, 1);
    if (!time.is_number() || !lane.is_number()) return std::nullopt;
    ChartEntry read{Dyn::toFloat(time), Dyn::toFloat(lane), Dyn::toFloat(Record::at(entry, 2))};
    if (!std::isfinite(read.time) || !std::isfinite(read.lane)) return std::nullopt;
    if (!std::isfinite(read.sustain)) read.sustain = 0;
    return read;
}

namespace {
// `pieceBudget` is what is left of the chart's sustain pieces (-1 once a sustain was cut by it).
void addNote(std::vector<NoteRecord>& notes, const Value& entry, bool mustHitSection, double offsetMs,
             double stepCrochetMs, int& pieceBudget) {
    const auto read = NoteRecord::readEntry(entry);
    if (!read || read->lane < 0) return;
    const double chartTime = read->time, sustain = read->sustain;
    const int chartLane = Dyn::wrapToInt(read->lane);
    // Checked again after the conversion, since a huge lane can come out negative and % 4 would
    // then give a negative direction.
    if (chartLane < 0) return;
    NoteRecord head;
    head.strumTime = std::max(chartTime + offsetMs, 0.0);
    head.noteData = chartLane % 4;
    // Lanes 0 to 3 belong to the player in a must-hit section, and the higher ones otherwise: lane
    // 5 with mustHitSection false compares false == false, a player's note.
    head.mustPress = mustHitSection == (read->lane <= 3);  // lane 3.5 belongs to the other side, as 4 does
    head.sustainLength = sustain;
    notes.push_back(head);
    // Written as a negation so that NaN fails too; the head is kept, just without pieces.
    if (!(stepCrochetMs > 0) || !std::isfinite(stepCrochetMs) || sustain <= 0) return;
    const double wholeSteps = std::floor(sustain / stepCrochetMs);
    if (wholeSteps > NoteRecord::kMaxSustainPieces)
        trace("a sustain of " + Dyn::toString(Value(sustain)) + " ms is cut to " +
              std::to_string(NoteRecord::kMaxSustainPieces) + " steps");
    // Capped while still a double, because casting a value beyond int's range is undefined.
    int pieces = static_cast<int>(std::min(wholeSteps, double(NoteRecord::kMaxSustainPieces)));
    if (pieces > pieceBudget) {
        if (pieceBudget >= 0)  // -1: spent and already traced
            trace("the chart's sustains pass " + std::to_string(NoteRecord::kMaxChartSustainPieces) +
                  " pieces; later sustains are cut");
        // The sustain that passes the budget gets what is left: with 3 remaining and 8 wanted it
        // gets 3, and later ones get 0.
        pieces = std::max(pieceBudget, 0);
        pieceBudget = -1;
    } else {
        pieceBudget -= pieces;
    }
    for (int k = 0; k < pieces; ++k) {
        NoteRecord piece = head;
        // The first piece sits one step after the head: a head at 1000 with a 375 ms sustain and
        // 125 ms steps gets pieces at 1125, 1250 and 1375.
        piece.strumTime = head.strumTime + stepCrochetMs * (k + 1);
        piece.sustainLength = 0;
        piece.isSustainNote = true;
        piece.spotInLine = k;
        notes.push_back(piece);
    }
}
}  // namespace

std::vector<NoteRecord> NoteRecord::fromChart(const Value& song, double offsetMs, double stepCrochetMs) {
    std::vector<NoteRecord> notes;
    if (!std::isfinite(offsetMs)) offsetMs = 0;  // an offset setting that is no number would void every time
    int pieceBudget = kMaxChartSustainPieces;
    const Value& sections = Record::get(song, "notes");
    if (!sections.is_array()) return notes;
    std::size_t entryCount = 0;  // the heads; sustain pieces grow the list beyond
    for (const Value& section : sections) entryCount += Record::get(section, "sectionNotes").size();
    notes.reserve(entryCount);
    for (const Value& section : sections) {
        const bool mustHit = Record::getBool(section, "mustHitSection");
        const Value& entries = Record::get(section, "sectionNotes");
        if (!entries.is_array()) continue;
        for (const Value& entry : entries) addNote(notes, entry, mustHit, offsetMs, stepCrochetMs, pieceBudget);
    }
    // Sorting mixes a sustain's pieces with other notes, so a head's pieces need not follow it
    // directly. Being stable, it keeps notes of equal time in chart order.
    std::stable_sort(notes.begin(), notes.end(),
                     [](const NoteRecord& a, const NoteRecord& b) { return a.strumTime < b.strumTime; });
    return notes;
}
