// The chart editor's file forms: the saved file ({"song": chart} indented by one blank per level) and
// the compact autosave, the trimming of untouched padding sections, and the fallback save folder.
#pragma once

#include <functional>
#include <string>

#include "reflect/Value.h"

class ChartFile {
public:
    // {"song": chart}, one blank per level, a blank after each colon, [] and {} for empty containers;
    // numbers that are not finite (the last section's endTime) are written as null.
    static std::string prettyText(const Value& song);
    // The same object on one line.
    static std::string compactText(const Value& song);

    // A copy of the chart without the trailing sections at index keepCount or later that hold no notes
    // and keep every default (16 steps, the player's, no alternate animation, no tempo change, type 0),
    // so padding made for the grid never reaches a file.
    static Value trimmed(const Value& song, std::size_t keepCount);
    static bool isUntouchedPadding(const Value& section);
    // Runs fn on the chart as trimmed() gives it, without copying it: the padding is moved aside and put
    // back afterwards (a large chart's autosave costs its text, not a second chart).
    static void withTrimmed(Value& song, std::size_t keepCount, const std::function<void(const Value&)>& fn);

    // <per-user folder>/charts/<portable name>: where a chart goes when no chooser can be asked.
    static std::string fallbackPath(const std::string& defaultFileName);
    // The default file name: the song's name in lower case with ".json" (blanks kept).
    static std::string defaultFileName(const Value& song);
};
