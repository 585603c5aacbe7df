// Chart text forms and padding trimming.
#include "editor/ChartFile.h"

#include "rhythm/Record.h"
#include "sys/AppStorage.h"
#include "sys/FileReference.h"
#include "sys/FileSystem.h"
#include "sys/StringTools.h"

namespace {
// Holds a full copy of the chart, which is why compactText builds its outer braces by hand.
Value wrapped(const Value& song) {
    Value file = Value::object();
    file["song"] = song;
    return file;
}
}  // namespace

std::string ChartFile::prettyText(const Value& song) { return wrapped(song).dump(1); }

std::string ChartFile::compactText(const Value& song) { return "{\"song\":" + song.dump() + "}"; }  // no copy

bool ChartFile::isUntouchedPadding(const Value& section) {
    const Value& notes = Record::get(section, "sectionNotes");
    // A missing list counts as empty, the same as one with no entries.
    const bool empty = notes.is_null() || (notes.is_array() && notes.empty());
    return empty && Record::getInt(section, "lengthInSteps") == 16 && Record::getBool(section, "mustHitSection") &&
           !Record::getBool(section, "altAnim") && !Record::getBool(section, "changeBPM") &&
           Record::getInt(section, "typeOfSection") == 0;
}

// Trimming stops at the first section from the end that holds anything. With 10 sections,
// keepCount 3 and a note in section 5, sections 6 to 9 go and the empty ones before 5 stay.
Value ChartFile::trimmed(const Value& song, std::size_t keepCount) {
    Value copy = song;
    Value& notes = copy["notes"];
    if (!notes.is_array()) return copy;
    while (notes.size() > keepCount && isUntouchedPadding(notes.back())) notes.erase(notes.size() - 1);
    if (!notes.empty() && notes.back().is_object()) notes.back()["endTime"] = nullptr;  // the open end
    return copy;
}

// Edits the caller's chart for the length of the call, so fn must not keep the reference and has
// to return normally: the padding goes back only after it.
void ChartFile::withTrimmed(Value& song, std::size_t keepCount, const std::function<void(const Value&)>& fn) {
    Value& notes = song["notes"];
    if (!notes.is_array()) return fn(song);
    std::vector<Value> padding;  // last section first
    while (notes.size() > keepCount && isUntouchedPadding(notes.back())) {
        padding.push_back(std::move(notes.back()));
        notes.erase(notes.size() - 1);
    }
    Value openEnd;
    const bool hasLast = !notes.empty() && notes.back().is_object();
    if (hasLast) {
        // The open end is infinite in the editor and has to come back after the call, or the last
        // section would lose its end.
        openEnd = std::move(notes.back()["endTime"]);
        notes.back()["endTime"] = nullptr;
    }
    fn(song);
    if (hasLast) notes.back()["endTime"] = std::move(openEnd);
    // The padding was taken from the end, so walking it backwards restores the old order.
    for (auto it = padding.rbegin(); it != padding.rend(); ++it) notes.push_back(std::move(*it));
}

// Creates the folder before giving the path, so the caller can write at once.
std::string ChartFile::fallbackPath(const std::string& defaultName) {
    const std::string folder = AppStorage::userFolder() + "charts";
    FileSystem::createDirectory(folder);
    return folder + "/" + FileReference::portableFileName(defaultName);
}

std::string ChartFile::defaultFileName(const Value& song) {
    return StringTools::toLowerCase(Dyn::toString(Record::get(song, "song"))) + ".json";
}
