// Parsing through nlohmann's parser; writing through our own writer for the number form and layouts.
#include "json/Json.h"

#include "json/JsonError.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace {
constexpr int MAX_DEPTH = 512;

// Byte position (1-based, as the parser reports) of the first bracket beyond MAX_DEPTH, outside strings.
// Checked before parsing so that hostile input can never build a value too deep to destroy safely.
std::optional<std::size_t> tooDeepAt(const std::string& text) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > MAX_DEPTH) return i + 1;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::nullopt;
}

// Length of the well-formed UTF-8 sequence at s[i] (no overlong forms, surrogates or code points past
// U+10FFFF), or 0 when the bytes there are not one.
std::size_t utf8SequenceLength(const std::string& s, std::size_t i) {
    const auto byte = [&](std::size_t k) { return k < s.size() ? static_cast<unsigned char>(s[k]) : 0u; };
    const unsigned lead = byte(i);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned low = 0x80, high = 0xBF;  // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // overlong
        if (lead == 0xED) high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;   // overlong
        if (lead == 0xF4) high = 0x8F;  // past U+10FFFF
    } else {
        return 0;
    }
    if (byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (std::size_t k = 2; k < length; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    return length;
}

// Byte position of the first error in text, found by a parse that builds nothing: the DOM parser reports
// some errors (a number too large for a double) without one.
std::size_t errorPosition(const std::string& text) {
    struct Probe : nlohmann::json_sax<Value> {
        std::size_t position = 0;
        bool null() override { return true; }
        bool boolean(bool) override { return true; }
        bool number_integer(number_integer_t) override { return true; }
        bool number_unsigned(number_unsigned_t) override { return true; }
        bool number_float(number_float_t, const string_t&) override { return true; }
        bool string(string_t&) override { return true; }
        bool binary(binary_t&) override { return true; }
        bool start_object(std::size_t) override { return true; }
        bool key(string_t&) override { return true; }
        bool end_object() override { return true; }
        bool start_array(std::size_t) override { return true; }
        bool end_array() override { return true; }
        bool parse_error(std::size_t at, const std::string&, const nlohmann::detail::exception&) override {
            position = at;
            return false;
        }
    } probe;
    Value::sax_parse(text, &probe);
    return probe.position;
}

class Writer {
public:
    Writer(const std::optional<std::string>& indent, Json::NumberForm form) : indent_(indent), form_(form) {}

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
        for (std::size_t i = 0; i < s.size();) {
            const std::size_t length = utf8SequenceLength(s, i);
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

    const std::optional<std::string>& indent_;
    Json::NumberForm form_;
};
}  // namespace

Value Json::parse(const std::string& text) {
    if (const auto at = tooDeepAt(text)) throw JsonError("JSON nested deeper than " + std::to_string(MAX_DEPTH) + " levels", *at);
    try {
        return Value::parse(text);
    } catch (const Value::parse_error& e) {
        throw JsonError(e.what(), e.byte);
    } catch (const Value::exception& e) {  // e.g. 1e400: out of range, a syntax error for us
        throw JsonError(e.what(), errorPosition(text));
    }
}

std::string Json::stringify(const Value& value) { return stringify(value, std::nullopt, NumberForm::Short15); }

std::string Json::stringify(const Value& value, const std::string& indent) {
    return stringify(value, std::optional<std::string>(indent), NumberForm::Short15);
}

std::string Json::stringify(const Value& value, const std::optional<std::string>& indent, NumberForm form) {
    Writer writer(indent, form);
    writer.write(value, 0);
    return std::move(writer.out);
}

std::string Json::formatNumber(const Value& number, NumberForm form) {
    if (Dyn::isInt(number)) return std::to_string(number.get<std::int64_t>());
    const double x = Dyn::toFloat(number);
    if (!std::isfinite(x)) return "null";
    return form == NumberForm::Exact ? exactNumber(x) : Dyn::formatFloat(x);
}

std::string Json::exactNumber(double x) {
    if (!std::isfinite(x)) return "null";
    char buf[32];
    const auto result = std::to_chars(buf, buf + sizeof buf, x);
    return std::string(buf, result.ptr);
}
