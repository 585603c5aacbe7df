// A recursive-descent JSON reader building Values directly (nlohmann's own parser searches an ordered
// object's members on every insert, which makes objects of many keys quadratic, and it stops at a NUL).
#include "json/JsonReader.h"

#include "json/JsonError.h"
#include "json/Utf8.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <unordered_set>

namespace {
// Up to this many members a duplicate name is looked for by a scan; beyond it through a hash index.
constexpr std::size_t kScanLimit = 16;
// Room a new list starts with: a note entry [time, lane, sustain] fits.
constexpr std::size_t kFirstCapacity = 4;

// The digit loops in scanNumber have no atEnd() test of their own: they end with the text only
// because peek() gives no digit there.
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The code point must not be a surrogate; appendEscape sees to that before calling. Each byte
// after the first carries six bits: U+20AC is split into 2, 02 and 2C and comes out as E2 82 AC.
void appendUtf8(std::string& out, unsigned codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}
}  // namespace

// Reads one value with white space allowed on both sides, then insists that the text is used up:
// "1 2" fails at byte 3.
Value JsonReader::read(std::string_view text) {
    JsonReader reader(text);
    reader.skipSpace();
    Value result = reader.value(0);
    reader.skipSpace();
    if (!reader.atEnd())
        reader.fail(reader.peek() == '\0' ? "a NUL byte after the value" : "text after the value", reader.pos_);
    return result;
}

// Walks the top-level object itself so that it can choose, member by member, between building and
// skipping. Skipped members are still checked, so a syntax error in an unwanted one throws as
// well. A wanted name that the text lacks is simply absent from the result.
Value JsonReader::readMembers(std::string_view text, const std::vector<std::string_view>& names) {
    JsonReader reader(text);
    reader.skipSpace();
    Value result;
    // Anything but an object has no members to choose from and is read whole.
    if (reader.peek() != '{' || reader.atEnd()) {
        result = reader.value(0);
    } else {
        result = Value(Value::value_t::object);
        ++reader.pos_;  // '{'
        reader.skipSpace();
        // The empty object must be caught before the loop, which demands a name on each pass. That
        // same demand refuses a trailing comma, as in {"a":1,}.
        if (reader.peek() == '}' && !reader.atEnd()) {
            ++reader.pos_;
        } else {
            for (;;) {
                reader.skipSpace();
                if (reader.peek() != '"' || reader.atEnd()) reader.fail("expected a member name in quotes", reader.pos_);
                std::string name = reader.string();
                reader.skipSpace();
                reader.expect(':', "expected ':' after a member name");
                reader.skipSpace();
                // The name has been decoded by now, so one written with escapes matches too. Depth
                // 1 is what object() would pass on for a top-level object, which keeps the nesting
                // limit the same as in read().
                if (std::find(names.begin(), names.end(), name) != names.end())
                    result[name] = reader.value(1);  // a second time: its first place, its last value
                else
                    reader.skipValue(1);
                reader.skipSpace();
                if (reader.peek() == ',' && !reader.atEnd()) {
                    ++reader.pos_;
                    continue;
                }
                reader.expect('}', "expected ',' or '}' after a member");
                break;
            }
        }
    }
    reader.skipSpace();
    if (!reader.atEnd())
        reader.fail(reader.peek() == '\0' ? "a NUL byte after the value" : "text after the value", reader.pos_);
    return result;
}

// `index` counts from 0, the reported position from 1. This must never return: value() has no
// result after its last fail, and hex4() would go on with an unset digit.
void JsonReader::fail(const std::string& what, std::size_t index) const {
    throw JsonError("JSON syntax error at byte " + std::to_string(index + 1) + ": " + what, index + 1);
}

// `depth` is the number of containers already open around the value. Callers skip white space
// first, since it cannot start a value; on return pos_ is just past the value.
Value JsonReader::value(int depth) {
    if (atEnd()) fail("the text ends where a value should be", pos_);
    switch (text_[pos_]) {
        case '{': return object(depth + 1);
        case '[': return array(depth + 1);
        case '"': return Value(string());
        case 't': return literal("true", true);
        case 'f': return literal("false", false);
        case 'n': return literal("null", nullptr);
        default:
            if (text_[pos_] == '-' || isDigit(text_[pos_])) return number();
            fail("a value cannot start here", pos_);
    }
}

// The counterpart of value() that builds no containers or strings. Both must accept and refuse the
// same texts, so a change to the grammar belongs in both.
void JsonReader::skipValue(int depth) {
    if (atEnd()) fail("the text ends where a value should be", pos_);
    switch (text_[pos_]) {
        case '{': return skipContainer(depth + 1, '}');
        case '[': return skipContainer(depth + 1, ']');
        case '"': return skipString();
        case 't': literal("true", true); return;
        case 'f': literal("false", false); return;
        case 'n': literal("null", nullptr); return;
        default:
            if (text_[pos_] == '-' || isDigit(text_[pos_])) return skipNumber();
            fail("a value cannot start here", pos_);
    }
}

void JsonReader::skipContainer(int depth, char close) {
    // The limit itself is still allowed. It also bounds the recursion between skipValue and
    // skipContainer, so deep nesting ends in a JsonError and not in an exhausted stack.
    if (depth > MAX_DEPTH) fail("JSON nested deeper than " + std::to_string(MAX_DEPTH) + " levels", pos_);
    const bool isObject = close == '}';
    ++pos_;  // '{' or '['
    skipSpace();
    if (peek() == close && !atEnd()) {
        ++pos_;
        return;
    }
    for (;;) {
        skipSpace();
        if (isObject) {
            if (peek() != '"' || atEnd()) fail("expected a member name in quotes", pos_);
            // Names are checked but not compared: a duplicate is no error, and nothing is kept
            // here.
            skipString();
            skipSpace();
            expect(':', "expected ':' after a member name");
            skipSpace();
        }
        skipValue(depth);
        skipSpace();
        if (peek() == ',' && !atEnd()) {
            ++pos_;
            continue;
        }
        expect(close, isObject ? "expected ',' or '}' after a member" : "expected ',' or ']' after an element");
        return;
    }
}

// Plain runs are passed over at once; escapes and UTF-8 sequences are checked as string() checks them.
void JsonReader::skipString() {
    ++pos_;  // '"'
    // Receives the decoded escapes, which nobody reads: appendEscape is called for its checks and
    // for moving pos_. Clearing it each time keeps it at one character.
    std::string escaped;
    for (;;) {
        while (pos_ < text_.size()) {
            const auto c = static_cast<unsigned char>(text_[pos_]);
            if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
            ++pos_;
        }
        if (atEnd()) fail("the text ends inside a string", pos_);
        const auto c = static_cast<unsigned char>(text_[pos_]);
        if (c == '"') {
            ++pos_;
            return;
        }
        if (c == '\\') {
            escaped.clear();
            appendEscape(escaped);
        } else if (c < 0x20) {
            fail("a control character inside a string (write it as an escape)", pos_);
        } else {
            const std::size_t length = Utf8::sequenceLength(text_, pos_);
            if (length == 0) fail("text that is not UTF-8", pos_);
            pos_ += length;
        }
    }
}

// Steps over a number as JSON writes it (failing on a malformed one); whether it had a fraction and
// whether an exponent.
JsonReader::NumberShape JsonReader::scanNumber() {
    NumberShape shape;
    if (peek() == '-') ++pos_;
    // A leading zero stands alone: of "012" only the 0 is taken, and the caller then fails on the
    // 1 because it expects a comma, a bracket or the end.
    if (peek() == '0' && !atEnd()) {
        ++pos_;
    } else if (isDigit(peek())) {
        while (isDigit(peek())) ++pos_;
    } else {
        fail("a digit must follow '-'", pos_);
    }
    if (peek() == '.') {
        ++pos_;
        if (!isDigit(peek())) fail("a digit must follow the decimal point", pos_);
        while (isDigit(peek())) ++pos_;
        shape.fraction = true;
    }
    if (peek() == 'e' || peek() == 'E') {
        ++pos_;
        if (peek() == '+' || peek() == '-') ++pos_;
        if (!isDigit(peek())) fail("a digit must follow the exponent", pos_);
        while (isDigit(peek())) ++pos_;
        shape.exponent = true;
    }
    return shape;
}

// Only a number with an exponent or hundreds of digits can leave a double's range: those are read.
void JsonReader::skipNumber() {
    const std::size_t start = pos_;
    // The left side runs first, so pos_ is already past the number when its length is taken.
    // Without an exponent, 300 characters stay below 1e300, well within a double.
    if (scanNumber().exponent || pos_ - start > 300) {
        // Back to the first character, because number() scans from there. Its result is dropped;
        // only its range error matters.
        pos_ = start;
        number();
    }
}

// Compares character by character, so the error points at the first wrong one: "trye" fails at
// byte 3. Letters after a complete word, as in "trueish", are left for the caller to refuse.
Value JsonReader::literal(std::string_view word, Value result) {
    for (char c : word) {
        if (atEnd() || text_[pos_] != c) fail("not a value (true, false or null misspelt?)", pos_);
        ++pos_;
    }
    return result;
}

Value JsonReader::object(int depth) {
    if (depth > MAX_DEPTH) fail("JSON nested deeper than " + std::to_string(MAX_DEPTH) + " levels", pos_);
    ++pos_;  // '{'
    skipSpace();
    Value result(Value::value_t::object);
    if (peek() == '}' && !atEnd()) {
        ++pos_;
        return result;
    }
    // members_ is one stack shared by all objects being read. Entries from `base` up belong to
    // this object, those below to the objects around it, so nested objects reuse the same storage.
    const std::size_t base = members_.size();
    // Index into members_ by name, used once an object outgrows the scan; it hashes through members_,
    // so it stays valid while nested containers make members_ reallocate.
    const auto nameOf = [this](std::size_t i) -> std::string_view { return members_[i].first; };
    const auto hash = [nameOf](std::size_t i) { return std::hash<std::string_view>()(nameOf(i)); };
    const auto same = [nameOf](std::size_t a, std::size_t b) { return nameOf(a) == nameOf(b); };
    std::unordered_set<std::size_t, decltype(hash), decltype(same)> byName(0, hash, same);
    for (;;) {
        skipSpace();
        if (peek() != '"' || atEnd()) fail("expected a member name in quotes", pos_);
        std::string name = string();
        skipSpace();
        expect(':', "expected ':' after a member name");
        skipSpace();
        // Name and value stay in locals until value() returns. By then nested objects have removed
        // their entries, and members_ ends with this object's own last member again.
        Value member = value(depth);
        // A name given twice keeps its first place and its last value, as nlohmann's reader does.
        members_.emplace_back(std::move(name), std::move(member));
        const std::size_t added = members_.size() - 1;
        // `earlier == added` means that no duplicate was found. For a, b, a with base 0, added is
        // 2 and earlier becomes 0.
        std::size_t earlier = added;
        if (added - base < kScanLimit) {
            for (std::size_t i = base; i < added && earlier == added; ++i)
                if (members_[i].first == members_[added].first) earlier = i;
        } else {
            // The 17th member gets here first and enters the 16 before it, whose names are already
            // distinct. From then on each new member adds itself below.
            if (byName.empty())
                for (std::size_t i = base; i < added; ++i) byName.insert(i);
            // A refused insert yields the index of the equal name. `added` is then not in the set,
            // so the pop_back below leaves no stale index behind.
            if (const auto [at, inserted] = byName.insert(added); !inserted) earlier = *at;
        }
        if (earlier != added) {
            // Only the value moves. The name in the earlier slot must stay as it is, because
            // byName hashes through it.
            members_[earlier].second = std::move(members_[added].second);
            members_.pop_back();
        }
        skipSpace();
        if (peek() == ',' && !atEnd()) {
            ++pos_;
            continue;
        }
        expect('}', "expected ',' or '}' after a member");
        break;
    }
    // The members go over in one pass with emplace_back, which appends without looking for an
    // equal name. That is right only because duplicates were merged above.
    auto& map = result.get_ref<Value::object_t&>();
    map.reserve(members_.size() - base);
    for (std::size_t i = base; i < members_.size(); ++i)
        map.emplace_back(std::move(members_[i].first), std::move(members_[i].second));
    // Cuts the stack back to where this object found it; the pending members of enclosing objects
    // lie below `base` and must survive.
    members_.erase(members_.begin() + static_cast<std::ptrdiff_t>(base), members_.end());
    return result;
}

Value JsonReader::array(int depth) {
    if (depth > MAX_DEPTH) fail("JSON nested deeper than " + std::to_string(MAX_DEPTH) + " levels", pos_);
    ++pos_;  // '['
    skipSpace();
    Value result(Value::value_t::array);
    if (peek() == ']' && !atEnd()) {
        ++pos_;
        return result;
    }
    // Elements move cheaply, so the list grows in place; most lists of a chart are short note entries.
    auto& list = result.get_ref<Value::array_t&>();
    list.reserve(kFirstCapacity);
    for (;;) {
        skipSpace();
        // After a comma a value is required, so [1,] fails at the bracket, byte 4.
        list.push_back(value(depth));
        skipSpace();
        if (peek() == ',' && !atEnd()) {
            ++pos_;
            continue;
        }
        expect(']', "expected ',' or ']' after an element");
        return result;
    }
}

// Expects pos_ on the opening quote, which callers have checked, and returns the decoded text with
// pos_ past the closing one. Ordinary characters are copied a run at a time: for ab\nc, "ab" is
// appended, then the line break, then "c".
std::string JsonReader::string() {
    ++pos_;  // '"'
    std::string out;
    for (;;) {
        const std::size_t start = pos_;
        while (pos_ < text_.size()) {
            const auto c = static_cast<unsigned char>(text_[pos_]);
            // A run also ends at a non-ASCII byte, since such a sequence has to be checked before
            // it is copied.
            if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
            ++pos_;
        }
        out.append(text_.data() + start, pos_ - start);
        if (atEnd()) fail("the text ends inside a string", pos_);
        const auto c = static_cast<unsigned char>(text_[pos_]);
        if (c == '"') {
            ++pos_;
            return out;
        }
        if (c == '\\') {
            appendEscape(out);
        } else if (c < 0x20) {
            fail("a control character inside a string (write it as an escape)", pos_);
        } else {
            const std::size_t length = Utf8::sequenceLength(text_, pos_);
            if (length == 0) fail("text that is not UTF-8", pos_);
            out.append(text_.data() + pos_, length);
            pos_ += length;
        }
    }
}

// Exactly four digits, either case: 00e9 gives 14 * 16 + 9 = 233. On failure pos_ is still on the
// offending character.
unsigned JsonReader::hex4() {
    unsigned value = 0;
    for (int k = 0; k < 4; ++k) {
        const char c = peek();
        unsigned digit;
        if (c >= '0' && c <= '9') digit = static_cast<unsigned>(c - '0');
        else if (c >= 'a' && c <= 'f') digit = static_cast<unsigned>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F') digit = static_cast<unsigned>(c - 'A' + 10);
        else fail("\\u needs four hexadecimal digits", pos_);
        value = value * 16 + digit;
        ++pos_;
    }
    return value;
}

// Called with pos_ on the backslash; leaves it after the whole escape, which for a surrogate pair
// is twelve characters long.
void JsonReader::appendEscape(std::string& out) {
    ++pos_;  // '\'
    const char c = peek();
    if (atEnd()) fail("the text ends inside a string", pos_);
    ++pos_;
    switch (c) {
        case '"': out += '"'; return;
        case '\\': out += '\\'; return;
        case '/': out += '/'; return;
        case 'b': out += '\b'; return;
        case 'f': out += '\f'; return;
        case 'n': out += '\n'; return;
        case 'r': out += '\r'; return;
        case 't': out += '\t'; return;
        case 'u': break;
        // The letter has already been passed, hence the step back to report its position.
        default: fail("an unknown escape", pos_ - 1);
    }
    unsigned codePoint = hex4();
    if (codePoint >= 0xDC00 && codePoint <= 0xDFFF) fail("a low surrogate without a high one", pos_ - 1);
    if (codePoint >= 0xD800 && codePoint <= 0xDBFF) {
        if (peek() != '\\' || pos_ + 1 >= text_.size() || text_[pos_ + 1] != 'u')
            fail("a high surrogate without a low one", pos_);
        pos_ += 2;
        const unsigned low = hex4();
        if (low < 0xDC00 || low > 0xDFFF) fail("a high surrogate without a low one", pos_ - 1);
        codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (low - 0xDC00);
    }
    appendUtf8(out, codePoint);
}

Value JsonReader::number() {
    const std::size_t start = pos_;
    const NumberShape shape = scanNumber();
    const bool isFloat = shape.fraction || shape.exponent;
    const char* first = text_.data() + start;
    const char* last = text_.data() + pos_;
    // Integers as nlohmann reads them: negative ones signed, others unsigned, too large ones as Float.
    if (!isFloat && *first != '-' && last - first <= 19) {  // the common case: no overflow possible
        // Nineteen nines are still below 2^64, about 1.8e19, so the sum cannot wrap.
        std::uint64_t whole = 0;
        for (const char* c = first; c < last; ++c) whole = whole * 10 + static_cast<std::uint64_t>(*c - '0');
        return Value(whole);
    }
    // Left for here are negative integers and those of 20 digits or more. If from_chars reports an
    // overflow, control falls through to the double below: -9223372036854775808 stays an integer,
    // while one less becomes a Float.
    if (!isFloat) {
        if (*first == '-') {
            std::int64_t whole;
            if (std::from_chars(first, last, whole).ec == std::errc()) return Value(whole);
        } else {
            std::uint64_t whole;
            if (std::from_chars(first, last, whole).ec == std::errc()) return Value(whole);
        }
    }
    double x = 0;
    // For a result out of range from_chars leaves x alone and does not say which end was passed.
    // strtod tells them apart: 1e-400 comes back as 0, 1e400 as infinity. It needs a
    // NUL-terminated copy, as the text is only a view.
    const auto [end, error] = std::from_chars(first, last, x);
    if (error == std::errc::result_out_of_range) {
        // Too small rounds to zero (a JSON writer may print such a number); too large is an error.
        x = std::strtod(std::string(first, last).c_str(), nullptr);
        if (std::isinf(x)) fail("a number beyond the range of a double", pos_ - 1);
    }
    return Value(x);
}
