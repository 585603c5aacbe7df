// Header tags, the tempo list and the segments built from it.
#include "smTools/SMHeader.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "HelperFunctions.h"
#include "TimingStruct.h"
#include "core/Trace.h"
#include "sys/Std.h"
#include "sys/StringTools.h"

namespace {
// The part of `text` after its `n`-th occurrence of `sep`, up to the next one; nullopt when missing.
std::optional<std::string> part(const std::string& text, const std::string& sep, std::size_t n) {
    // Piece 0 is the text before the first separator. Callers dereference that piece unchecked, so
    // they rely on split returning at least one.
    const auto parts = StringTools::split(text, sep);
    if (n >= parts.size()) return std::nullopt;
    return parts[n];
}
}  // namespace

SMHeader::SMHeader(std::vector<std::string> headerEntries) : _header(std::move(headerEntries)) {
    // Entries are read in order, so a repeated tag keeps its last value.
    for (const std::string& entry : _header) readHeaderLine(entry);
    trace(BPMS);
    MUSIC = StringTools::replace(MUSIC, " ", "_");
    // Has to come after the loop, since it needs both BPMS and OFFSET. It replaces the segments in
    // TimingStruct, so creating a header affects timing beyond this object.
    getBPM(0, true);
}

void SMHeader::readHeaderLine(const std::string& entry) {
    const auto afterHash = part(entry, "#", 1);
    const auto afterColon = part(entry, ":", 1);
    if (!afterHash || !afterColon) return;  // not a tag entry
    const std::string tag = *part(*afterHash, ":", 0);
    // For "#TITLE:Night;" afterHash is "TITLE:Night;" and afterColon is "Night;", which gives tag
    // "TITLE" and value "Night".
    const std::string value = *part(*afterColon, ";", 0);
    static const std::pair<const char*, std::string SMHeader::*> kTags[] = {
        {"TITLE", &SMHeader::TITLE},   {"SUBTITLE", &SMHeader::SUBTITLE},     {"ARTIST", &SMHeader::ARTIST},
        {"GENRE", &SMHeader::GENRE},   {"CREDIT", &SMHeader::CREDIT},         {"MUSIC", &SMHeader::MUSIC},
        {"BANNER", &SMHeader::BANNER}, {"BACKGROUND", &SMHeader::BACKGROUND}, {"CDTITLE", &SMHeader::CDTITLE},
        {"OFFSET", &SMHeader::OFFSET}, {"BPMS", &SMHeader::BPMS},
    };
    // Names are compared exactly, including case, and a tag outside the table is ignored.
    for (const auto& [name, field] : kTags)
        if (tag == name) this->*field = value;
}

std::vector<SMHeader::TempoEntry> SMHeader::tempoEntries() const {
    std::vector<TempoEntry> entries;
    for (const std::string& entry : StringTools::split(BPMS, ",")) {
        // "0=120,16=180" yields the entries {0, 120} and {16, 180}. An entry without "=" keeps its
        // place with a NaN bpm, so the indexes still match the list.
        const auto bpmText = part(entry, "=", 1);
        entries.push_back({Std::parseFloat(*part(entry, "=", 0)), bpmText ? Std::parseFloat(*bpmText) : NAN});
    }
    return entries;
}

double SMHeader::getBPM(double beat, bool build) {
    const std::vector<TempoEntry> entries = tempoEntries();
    if (build) {
        TimingStruct::clearTimings();
        changeEvents.clear();  // rebuilt, not appended to, however often this runs
        // The sign is flipped: an OFFSET of -0.5 gives a start time of 0.5 s.
        const double startTimeS = -offsetSeconds();
        for (const TempoEntry& entry : entries) {
            TimingStruct::appendChained(entry.beat, entry.bpm, startTimeS);
            // Only the event's name uses the beat rounded to a whole number; the event itself
            // keeps the exact beat, such as 15.6 under a name made from 16.
            changeEvents.emplace_back(Dyn::toString(Value(HelperFunctions::truncateFloat(entry.beat, 0))) + "SM",
                                      entry.beat, entry.bpm, "BPM Change");
        }
        trace(std::to_string(changeEvents.size()) + " - BPM CHANGES");
        return 0;
    }
    double bpm = entries.empty() ? NAN : entries.front().bpm;
    // There is no early exit, so list order decides rather than the highest beat. With
    // "0=120,16=180", beat 8 gives 120 and beat 20 gives 180.
    for (const TempoEntry& entry : entries)
        if (entry.beat <= beat) bpm = entry.bpm;
    return bpm;
}

double SMHeader::getBeatFromBPMIndex(int index) const {
    const std::vector<TempoEntry> entries = tempoEntries();
    // An index outside the list gives 0, which looks the same as an entry at beat 0.
    if (index < 0 || static_cast<std::size_t>(index) >= entries.size()) return 0;
    return entries[static_cast<std::size_t>(index)].beat;
}

double SMHeader::offsetSeconds() const {
    const double seconds = Std::parseFloat(OFFSET);
    // Without this check a NaN would reach appendChained as the start time.
    return std::isfinite(seconds) ? seconds : 0;
}
