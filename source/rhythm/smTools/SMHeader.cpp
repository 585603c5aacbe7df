// Header tags, the tempo list and the segments built from it.
#include "rhythm/smTools/SMHeader.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/Trace.h"
#include "reflect/Boxed.h"
#include "reflect/ClassRegistry.h"
#include "rhythm/TimingStruct.h"
#include "shell/HelperFunctions.h"
#include "sys/Std.h"
#include "sys/StringTools.h"

namespace {
// The part of `text` after its `n`-th occurrence of `sep`, up to the next one; nullopt when missing.
std::optional<std::string> part(const std::string& text, const std::string& sep, std::size_t n) {
    // Pieces count from 0, so "0.000=120.000" split at "=" gives "0.000" for 0 and "120.000" for
    // 1. Callers dereference piece 0 without a check, which relies on split returning at least one
    // piece even when the separator is absent.
    const auto parts = StringTools::split(text, sep);
    if (n >= parts.size()) return std::nullopt;
    return parts[n];
}

// Beats are written with three decimals: a row within this of a stop's beat is on it.
constexpr double kBeatPrecision = 0.001;
}  // namespace

// Order matters here: the tags are stored as raw text first, because the tempo and stop steps
// parse BPMS, OFFSET and STOPS out of those fields. The timing segments go into the static list in
// TimingStruct, so constructing another header replaces the segments of the previous one.
SMHeader::SMHeader(std::vector<std::string> headerEntries) : _header(std::move(headerEntries)) {
    for (const std::string& entry : _header) readHeaderLine(entry);
    trace(BPMS);
    // The free-play menu renames the files of a StepMania folder, spaces to "_", before loading it; folder
    // names stay, so a path into a sibling folder keeps its spaces there.
    const std::size_t nameStart = MUSIC.find_last_of('/') + 1;  // 0 without a folder
    // Example: "../My Song/my tune.ogg" becomes "../My Song/my_tune.ogg".
    MUSIC = MUSIC.substr(0, nameStart) + StringTools::replace(MUSIC.substr(nameStart), " ", "_");
    getBPM(0, true);
    for (const std::string& entry : StringTools::split(STOPS, ",")) {
        // An empty STOPS or a trailing comma leaves a blank entry, which is skipped without a
        // trace.
        if (StringTools::trim(entry).empty()) continue;
        const auto seconds = part(entry, "=", 1);
        // An entry without "=" gets NAN as its length, so the finite check below drops it.
        const BeatEntry stop{Std::parseFloat(*part(entry, "=", 0)), seconds ? Std::parseFloat(*seconds) : NAN};
        if (std::isfinite(stop.beat) && std::isfinite(stop.value) && stop.value > 0)
            stops_.push_back(stop);
        else
            trace("ignoring the stop \"" + StringTools::trim(entry) + "\": not a beat and a positive length");
    }
    // stopSecondsBefore leaves its loop at the first stop that is not before the beat, so an
    // unsorted list would lose stops. Stops sharing a beat are both kept, and their lengths add
    // up.
    std::stable_sort(stops_.begin(), stops_.end(), [](const BeatEntry& a, const BeatEntry& b) { return a.beat < b.beat; });
}

// Stores one entry such as "#ARTIST:Someone" in the field named by its tag. It changes only the
// raw text: calling it after construction with a new BPMS leaves the segments and changeEvents as
// they were until getBPM runs with `build`, and stops_ is not parsed again.
void SMHeader::readHeaderLine(const std::string& entry) {
    const auto afterHash = part(entry, "#", 1);
    const auto afterColon = part(entry, ":", 1);
    if (!afterHash || !afterColon) return;  // not a tag entry
    const std::string tag = *part(*afterHash, ":", 0);
    // SMFile has already split the header at ";", so this cut matters only for entries passed in
    // with their semicolon.
    const std::string value = *part(*afterColon, ";", 0);
    static const std::pair<const char*, std::string SMHeader::*> kTags[] = {
        {"TITLE", &SMHeader::TITLE},   {"SUBTITLE", &SMHeader::SUBTITLE},     {"ARTIST", &SMHeader::ARTIST},
        {"GENRE", &SMHeader::GENRE},   {"CREDIT", &SMHeader::CREDIT},         {"MUSIC", &SMHeader::MUSIC},
        {"BANNER", &SMHeader::BANNER}, {"BACKGROUND", &SMHeader::BACKGROUND}, {"CDTITLE", &SMHeader::CDTITLE},
        {"OFFSET", &SMHeader::OFFSET}, {"BPMS", &SMHeader::BPMS},         {"STOPS", &SMHeader::STOPS},
    };
    // The match is exact, including case. Unknown tags are ignored, and a repeated tag overwrites
    // the earlier value.
    for (const auto& [name, field] : kTags)
        if (tag == name) this->*field = value;
}

// Parses BPMS afresh on each call, so bpm lookups and index lookups follow the current text and
// share one order.
std::vector<SMHeader::BeatEntry> SMHeader::tempoEntries() const {
    std::vector<BeatEntry> entries;
    for (const std::string& entry : StringTools::split(BPMS, ",")) {
        const auto bpmText = part(entry, "=", 1);
        // Unlike a stop, an entry without a bpm is kept, with NAN as its value.
        entries.push_back({Std::parseFloat(*part(entry, "=", 0)), bpmText ? Std::parseFloat(*bpmText) : NAN});
    }
    // Out of order the chained segments would run backwards and shift the whole chart.
    std::stable_sort(entries.begin(), entries.end(), [](const BeatEntry& a, const BeatEntry& b) {
        // A plain "<" is false for NAN against any number, which breaks the consistent ordering
        // std::stable_sort requires. Here NAN counts as larger than every number and equal to
        // another NAN, so those entries end up last in file order.
        return std::isnan(a.beat) ? false : std::isnan(b.beat) || a.beat < b.beat;
    });
    return entries;
}

double SMHeader::getBPM(double beat, bool build) {
    const std::vector<BeatEntry> entries = tempoEntries();
    if (build) {
        // Clearing must come first: appendChained closes the preceding segment and starts the new
        // one at its end, so leftovers from another chart would shift this one.
        TimingStruct::clearTimings();
        changeEvents.clear();  // rebuilt, not appended to, however often this runs
        // The sign flips: an OFFSET of -0.150 starts the first segment at 0.150 s. The value is
        // passed for every entry, but later segments take their start from the one before.
        const double startTimeS = -offsetSeconds();
        for (const BeatEntry& entry : entries) {
            TimingStruct::appendChained(entry.beat, entry.value, startTimeS);
            changeEvents.emplace_back(Dyn::toString(Value(HelperFunctions::truncateFloat(entry.beat, 0))) + "SM",
                                      entry.beat, entry.value, "BPM Change");
        }
        trace(std::to_string(changeEvents.size()) + " - BPM CHANGES");
        return 0;
    }
    double bpm = entries.empty() ? NAN : entries.front().value;
    // There is no early exit because the last match wins: with "0=120,16=180", beat 10 gives 120
    // and beat 20 gives 180. Of two entries on one beat, the later in the file counts, and an
    // entry whose beat is NAN never matches.
    for (const BeatEntry& entry : entries)
        if (entry.beat <= beat) bpm = entry.value;
    return bpm;
}

// A negative index also gives 0. Since 0 is a normal start beat too, the result alone does not
// tell a caller whether the entry exists.
double SMHeader::getBeatFromBPMIndex(int index) const {
    const std::vector<BeatEntry> entries = tempoEntries();
    if (index < 0 || static_cast<std::size_t>(index) >= entries.size()) return 0;
    return entries[static_cast<std::size_t>(index)].beat;
}

// A NAN let through here would become the first segment's start time and spread along the chain to
// the later ones.
double SMHeader::offsetSeconds() const {
    const double seconds = Std::parseFloat(OFFSET);
    return std::isfinite(seconds) ? seconds : 0;
}

// With stops "8=0.5,16=0.25", beat 8 gives 0, beat 12 gives 0.5 and beat 20 gives 0.75. The
// tolerance covers rounding: a row at beat 0.33333 is still on a stop written as 0.333, so it is
// not delayed by it.
double SMHeader::stopSecondsBefore(double beat) const {
    double seconds = 0;
    for (const BeatEntry& stop : stops_) {
        if (!(beat > stop.beat + kBeatPrecision)) break;
        seconds += stop.value;
    }
    return seconds;
}

void SMHeader::registerReflection() {
    // The static local runs the registration once, although both SMFile::registerReflection and
    // the constant at the end call this method.
    static const bool registered = [] {
        using Box = Boxed<SMHeader>;
        auto builder = ClassRegistry::define<Box>("smTools.SMHeader", "");
        builder.field("_header", [](Box& b) { return b.object->_header; });
        static const std::pair<const char*, std::string SMHeader::*> kTags[] = {
            {"TITLE", &SMHeader::TITLE},       {"SUBTITLE", &SMHeader::SUBTITLE}, {"ARTIST", &SMHeader::ARTIST},
            {"GENRE", &SMHeader::GENRE},       {"CREDIT", &SMHeader::CREDIT},     {"MUSIC", &SMHeader::MUSIC},
            {"BANNER", &SMHeader::BANNER},     {"BACKGROUND", &SMHeader::BACKGROUND}, {"CDTITLE", &SMHeader::CDTITLE},
            {"OFFSET", &SMHeader::OFFSET},     {"BPMS", &SMHeader::BPMS},         {"STOPS", &SMHeader::STOPS},
        };
        // The init capture `tag = tag` is needed because C++17 lambdas cannot capture a structured
        // binding directly.
        for (const auto& [name, tag] : kTags) builder.field(name, [tag = tag](Box& b) { return (*b.object).*tag; });
        builder
            .field("changeEvents",
                   [](Box& b) {
                       // A new array is built for each read, so adding to it from a script does
                       // not change changeEvents.
                       Value events = Value::array();
                       for (const Event& event : b.object->changeEvents) events.push_back(event.toValue());
                       return events;
                   })
            .method("readHeaderLine",
                    [](Box& b, const std::vector<Dynamic>& a) {
                        b.object->readHeaderLine(a.empty() ? std::string() : a[0].toString());
                        return Dynamic();
                    })
            .method("getBPM",
                    [](Box& b, const std::vector<Dynamic>& a) {
                        // Passing true as the second argument rebuilds the shared timing segments,
                        // not just this header's events.
                        return b.object->getBPM(a.empty() ? 0 : a[0].toFloat(), a.size() > 1 && a[1].toBool());
                    })
            .method("getBeatFromBPMIndex",
                    [](Box& b, const std::vector<Dynamic>& a) {
                        return b.object->getBeatFromBPMIndex(a.empty() ? 0 : a[0].toInt());
                    })
            .factory([](const std::vector<Dynamic>& a) {
                return std::make_shared<Box>(std::make_shared<SMHeader>(ReflectConvert::from<std::vector<std::string>>(a[0])));
            }, 1);
        return true;
    }();
    (void)registered;
}

namespace {
const bool headerReflected = (SMHeader::registerReflection(), true);
}  // namespace
