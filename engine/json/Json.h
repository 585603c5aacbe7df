// JSON text to Value and back, with the game's own number format and layouts.
#pragma once

#include "reflect/Value.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct Json {
    // How Floats are written: Short15 is %.15g (the game's files); Exact is the shortest form that
    // reads back to the same double (replays and anything compared after reloading).
    enum class NumberForm { Short15, Exact };

    // The whole byte range is one JSON value: member order is kept, a member named twice keeps its first
    // place and its last value. Throws JsonError (with the byte position) on a syntax error, invalid
    // UTF-8, a number beyond a double's range, nesting deeper than 512 levels or anything but white
    // space after the value (a NUL byte too). A leading UTF-8 byte order mark is skipped; stringify
    // never writes one.
    static Value parse(std::string_view text);
    // parse's checks, but of a top-level object only the named members are built (see JsonReader).
    static Value parseMembers(std::string_view text, const std::vector<std::string_view>& names);

    // Strings are written as UTF-8 with ", \ and control characters escaped; bytes that are not valid
    // UTF-8 become U+FFFD, so everything written parses again.
    // Compact: no white space at all.
    static std::string stringify(const Value& value);
    // Readable: one member or element per line, "name": value, nested lines indented by one more
    // `indent`, closing brackets on their own line at the parent's indentation, [] and {} for empty
    // containers, no final line break.
    static std::string stringify(const Value& value, const std::string& indent);
    // nullopt indent means compact.
    static std::string stringify(const Value& value, const std::optional<std::string>& indent, NumberForm form);

    // A number as stringify writes it: Int in decimal; Float per form; NaN and infinities as "null".
    static std::string formatNumber(const Value& number, NumberForm form = NumberForm::Short15);
    // Shortest text that reads back to exactly x (std::to_chars); "null" for NaN and infinities.
    static std::string exactNumber(double x);
};
