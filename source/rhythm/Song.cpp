// Chart text to the chart object: trimming, parsing, validScore.
#include "rhythm/Song.h"

#include <algorithm>

#include "assets/Assets.h"
#include "core/Trace.h"
#include "json/Json.h"
#include "rhythm/Record.h"
#include "rhythm/TimingStruct.h"
#include "shell/Paths.h"
#include "sys/StringTools.h"

namespace {
// "validScore" = true without copying the chart: a member added to a full member list makes it grow, and
// growing copies every member (their names are const, so the list cannot move them), notes included.
void setValidScore(SwagSong& song) {
    // The song must already be known to be an object, which parseJSONshit checks before it calls
    // this.
    auto& members = song.get_ref<Value::object_t&>();
    if (const auto found = members.find("validScore"); found != members.end()) {
        found->second = true;
        return;
    }
    Value::object_t grown;
    // Room for the extra member is reserved up front so that neither emplace below makes the list
    // grow. The values are moved and only the names are copied, which keeps the cost small however
    // many notes there are.
    grown.reserve(members.size() + 1);
    for (auto& [name, value] : members) grown.emplace_back(name, std::move(value));
    grown.emplace_back("validScore", true);
    members = std::move(grown);
}

// Sections or note lists of the wrong type count as zero instead of throwing, so this can run on a
// chart whose inner shape has not been checked.
std::size_t noteEntries(const SwagSong& song) {
    std::size_t count = 0;
    const Value& sections = Record::get(song, "notes");
    if (!sections.is_array()) return 0;
    for (const Value& section : sections) {
        const Value& notes = Record::get(section, "sectionNotes");
        if (notes.is_array()) count += notes.size();
    }
    return count;
}
}  // namespace

std::string_view Song::cutAfterLastBrace(std::string_view text, const std::string& chartName) {
    // Trailing junk goes: {"song":{}}xyz keeps {"song":{}}. The npos case needs its own error
    // because npos + 1 wraps to 0 and would yield an empty text.
    const auto lastBrace = text.find_last_of('}');
    if (lastBrace == std::string_view::npos) throw SongError("chart " + chartName + " holds no JSON object");
    return text.substr(0, lastBrace + 1);
}

SwagSong Song::loadFromJson(const std::string& name, const std::string& folder) {
    return loadChartFile(chartFile(name, folder));
}

Song::ChartFile Song::chartFile(const std::string& name, const std::string& folder) {
    const std::string key = Paths::songFolder(folder) + "/" + StringTools::toLowerCase(name);
    trace("loading " + key);
    return {Paths::json(key), "data/" + key + ".json"};
}

SwagSong Song::loadChartFile(const ChartFile& file) {
    // This string owns the characters that the views below point into, so it must live until
    // parsing is done.
    const std::string text = Assets::getText(file.id).value_or("");  // missing: traced, then refused below
    // White space at both ends goes (the end goes with everything after the last "}" anyway).
    std::string_view chart = text;
    // For text of white space only the search gives npos; min limits it to the size, since
    // removing more than the view holds is undefined. The empty view is then refused by
    // cutAfterLastBrace.
    chart.remove_prefix(std::min(chart.find_first_not_of(" \t\n\v\f\r"), chart.size()));
    return parseJSONshit(cutAfterLastBrace(chart, file.name), file.name);
}

SwagSong Song::loadFromJsonRAW(std::string_view rawJson, const std::string& chartName) {
    return parseJSONshit(cutAfterLastBrace(rawJson, chartName), chartName);
}

SwagSong Song::parseJSONshit(std::string_view rawJson, const std::string& chartName) {
    // Tested before parsing, because the parsed tree is what would take up the memory.
    if (rawJson.size() > maxChartBytes)
        throw SongError("chart " + chartName + " is larger than " + std::to_string(maxChartBytes >> 20) + " MiB");
    Value root;
    try {
        root = Json::parse(rawJson);
    } catch (const std::exception& error) {
        // Parser errors are turned into SongError so that callers get the chart's name and can
        // catch a single type.
        throw SongError("chart " + chartName + " is not valid JSON: " + error.what());
    }
    if (!root.is_object() || !root.contains("song") || !root["song"].is_object())
        throw SongError("chart " + chartName + " has no \"song\" object");
    // Moved out to avoid copying the notes; whatever stands beside "song" in the file is dropped
    // with root.
    SwagSong song = std::move(root["song"]);
    if (noteEntries(song) > maxNotes)
        throw SongError("chart " + chartName + " holds more than " + std::to_string(maxNotes) + " notes");
    setValidScore(song);
    return song;
}

const Value& Song::sectionAt(const SwagSong& song, int index) {
    static const Value none;
    if (index < 0) return none;
    return Record::at(Record::get(song, "notes"), static_cast<std::size_t>(index));
}

std::vector<Event> Song::rebuildEvents(SwagSong& song) {
    std::vector<Event> events;
    const Value& listed = Record::get(song, "eventObjects");
    // Only a missing or non-array list gets the default event. An empty array stays empty and
    // leaves the chart without timing segments.
    if (listed.is_array()) {
        for (const Value& event : listed) events.push_back(Event::fromValue(event));
    } else {
        events.emplace_back("Init BPM", 0, Record::getFloat(song, "bpm"), "BPM Change");
    }
    Value rebuilt = Value::array();
    for (const Event& event : events) rebuilt.push_back(event.toValue());
    // `listed` refers to the member replaced here, so it must not be read after this line; the
    // events were copied into their own list for that reason.
    song["eventObjects"] = std::move(rebuilt);
    // The timing segments are shared by the whole program, so this also discards those of the
    // chart opened before.
    TimingStruct::buildFromEvents(song["eventObjects"]);
    return events;
}
