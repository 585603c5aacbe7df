// Chart loading: a chart is the "song" object of its JSON file, read and written by member name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "reflect/Value.h"
#include "rhythm/Event.h"
#include "rhythm/SongError.h"

using SwagSong = Value;

class Song {
public:
    // data/<song folder>/<name in lower case>.json through the asset lookup. Throws SongError
    // naming the chart when it is missing, holds no JSON object or no "song" object.
    static SwagSong loadFromJson(const std::string& name, const std::string& folder);
    // loadFromJson in two halves, for reading on a loader: where the chart is (main thread: the id
    // follows the current asset level), then reading and parsing it (any thread).
    struct ChartFile {
        std::string id;    // asset id of the JSON file
        std::string name;  // data/<key>.json, for error texts
    };
    static ChartFile chartFile(const std::string& name, const std::string& folder);
    static SwagSong loadChartFile(const ChartFile& file);
    // Chart text read by the caller; anything after the last "}" is cut off.
    static SwagSong loadFromJsonRAW(std::string_view rawJson, const std::string& chartName = "raw chart");
    // Parses without trimming; "validScore" becomes true. A text over maxChartBytes or a chart of more
    // than maxNotes note entries is refused (SongError).
    static SwagSong parseJSONshit(std::string_view rawJson, const std::string& chartName = "raw chart");

    // Far beyond any song (an hour of sixteenth notes in every lane at 200 bpm is under 10^5 per lane):
    // a chart past either limit is broken or hostile, and would take gigabytes to set up.
    static constexpr std::size_t maxChartBytes = 32u << 20;
    static constexpr std::size_t maxNotes = 200000;

    // What the gameplay screen and the chart editor do on opening a chart: a missing "eventObjects"
    // becomes one "Init BPM" event at beat 0 with the chart's bpm; every event is rebuilt as an Event
    // record (name and type as text, position and value as numbers), in list order; the timing
    // segments are then rebuilt from the "BPM Change" events.
    static std::vector<Event> rebuildEvents(SwagSong& song);

    // The chart's section at `index`; null before the first or past the last.
    static const Value& sectionAt(const SwagSong& song, int index);

private:
    static std::string_view cutAfterLastBrace(std::string_view text, const std::string& chartName);
};
