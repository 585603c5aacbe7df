// Chart loading: a chart is the "song" object of its JSON file, read and written by member name.
#pragma once

#include <string>

#include "SongError.h"
#include "reflect/Value.h"

using SwagSong = Value;

class Song {
public:
    // data/<song folder>/<name in lower case>.json through the asset lookup. Throws SongError
    // naming the chart when it is missing, holds no JSON object or no "song" object.
    static SwagSong loadFromJson(const std::string& name, const std::string& folder);
    // Chart text read by the caller; anything after the last "}" is cut off.
    static SwagSong loadFromJsonRAW(const std::string& rawJson, const std::string& chartName = "raw chart");
    // Parses without trimming; "validScore" becomes true.
    static SwagSong parseJSONshit(const std::string& rawJson, const std::string& chartName = "raw chart");

private:
    static std::string cutAfterLastBrace(const std::string& text, const std::string& chartName);
};
