// Parsing through JsonReader; writing through our own writer for the number form and layouts.
#include "json/Json.h"

#include "json/JsonReader.h"
#include "json/Utf8.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace {
// Builds the JSON text of one Value in `out` by recursion: write picks the form for the type, and
// writeContainer calls write again for its children. Compact and readable output take the same
// path and differ only in newLine and the space after a colon. A Writer serves one call, since
// `out` is never cleared.
class Writer {
public:
    Writer(const std::optional<std::string>& indent, Json::NumberForm form) : indent_(indent), form_(form) {}

    // `depth` is the number of containers around v. It matters only for the indentation.
    void write(const Value& v, int depth) {
        if (v.is_object()) writeContainer(v, depth, '{', '}');
        else if (v.is_array()) writeContainer(v, depth, '[', ']');
        else if (v.is_string()) writeString(v.get_ref<const std::string&>());
        else if (v.is_boolean()) out += v.get<bool>() ? "true" : "false";
        else if (v.is_number()) out += Json::formatNumber(v, form_);
        else out += "null";  // null, discarded, binary
    }

    std::string out;

private:
    void writeContainer(const Value& v, int depth, char open, char close) {
        out += open;
        // Leaving here keeps an empty container on one line; the code below would put a line break
        // between its brackets.
        if (v.empty()) {
            out += close;
            return;
        }
        bool first = true;
        for (auto it = v.begin(); it != v.end(); ++it) {
            if (!first) out += ',';
            first = false;
            newLine(depth + 1);
            if (v.is_object()) {
                writeString(it.key());
                out += indent_ ? ": " : ":";
            }
            write(*it, depth + 1);
        }
        // Back at the container's own depth, so the closing bracket lines up with the line that
        // opened it.
        newLine(depth);
        out += close;
    }

    void newLine(int depth) {
        if (!indent_) return;
        out += '\n';
        for (int i = 0; i < depth; ++i) out += *indent_;
    }

    // Text that is not valid UTF-8 (a Latin-1 song title, say) is written with U+FFFD in place of each bad
    // byte: the parser rejects such text, so writing it raw would make the file unreadable.
    void writeString(const std::string& s) {
        out += '"';
        // No increment in the loop header: each branch moves i by what it consumed, a whole
        // sequence or a single bad byte.
        for (std::size_t i = 0; i < s.size();) {
            const std::size_t length = Utf8::sequenceLength(s, i);
            if (length == 0) {
                out += "\xEF\xBF\xBD";
                ++i;
            } else if (length > 1) {
                out.append(s, i, length);
                i += length;
            } else {
                writeAscii(s[i++]);
            }
        }
        out += '"';
    }

    void writeAscii(char ch) {
        // Where char is signed, a byte above 0x7F would be negative and pass the test for control
        // characters below.
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += ch;
                }
        }
    }

    // A reference, not a copy: the optional given to the constructor must outlive the Writer.
    const std::optional<std::string>& indent_;
    Json::NumberForm form_;
};
}  // namespace

namespace {
// Some editors open a UTF-8 file with the byte order mark EF BB BF: it is no part of the value.
std::string_view withoutByteOrderMark(std::string_view text) {
    // One mark at most is dropped; a second one reaches the reader, which refuses it as the start
    // of a value.
    return text.starts_with("\xEF\xBB\xBF") ? text.substr(3) : text;
}
}  // namespace

Value Json::parse(std::string_view text) { return JsonReader::read(withoutByteOrderMark(text)); }

Value Json::parseMembers(std::string_view text, const std::vector<std::string_view>& names) {
    return JsonReader::readMembers(withoutByteOrderMark(text), names);
}

std::string Json::stringify(const Value& value) { return stringify(value, std::nullopt, NumberForm::Short15); }

std::string Json::stringify(const Value& value, const std::string& indent) {
    return stringify(value, std::optional<std::string>(indent), NumberForm::Short15);
}

std::string Json::stringify(const Value& value, const std::optional<std::string>& indent, NumberForm form) {
    Writer writer(indent, form);
    writer.write(value, 0);
    // The move is needed: `out` is a member, and returning it plainly would copy the whole text.
    return std::move(writer.out);
}

std::string Json::formatNumber(const Value& number, NumberForm form) {
    if (Dyn::isInt(number)) return std::to_string(number.get<std::int64_t>());
    const double x = Dyn::toFloat(number);
    // JSON has no spelling for NaN or infinity, and the reader would refuse one.
    if (!std::isfinite(x)) return "null";
    return form == NumberForm::Exact ? exactNumber(x) : Dyn::formatFloat(x);
}

std::string Json::exactNumber(double x) {
    if (!std::isfinite(x)) return "null";
    char buf[32];
    // to_chars writes no final NUL, so the string is built from the end pointer. The longest
    // shortest-form double takes 24 characters, such as -1.7976931348623157e+308, so buf cannot
    // run out.
    const auto result = std::to_chars(buf, buf + sizeof buf, x);
    return std::string(buf, result.ptr);
}
