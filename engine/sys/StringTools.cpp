// Text helpers.
#include "sys/StringTools.h"

#include <algorithm>
#include <cstdint>

namespace {
// Works on bytes throughout; only split() with an empty separator, and replace() through it, looks
// at UTF-8 sequences. The trims share one blank test, the case changes share one letter mapping,
// and replace() is split() followed by join(). Positions are int at the interface, so the searches
// turn npos into -1, and substr() and substring() bring their arguments into range before calling
// std::string::substr, which throws on a start past the end.
bool blank(char c) { return c == ' ' || (c >= 9 && c <= 13); }

// Byte length of the UTF-8 sequence starting with lead (1 for stray bytes).
std::size_t utf8Length(unsigned char lead) {
    // Continuation bytes (0x80 to 0xBF) and values from 0xF8 up give 1, so damaged text still
    // advances byte by byte.
    if (lead >= 0xF0 && lead < 0xF8) return 4;
    if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0) return 2;
    return 1;
}

std::vector<std::string> characters(const std::string& s) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < s.size();) {
        // A sequence cut off by the end of the text is shortened to the bytes that are left.
        const std::size_t n = std::min(utf8Length(static_cast<unsigned char>(s[i])), s.size() - i);
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

int clampIndex(int i, int size) { return std::clamp(i, 0, size); }

// Each ASCII letter of the alphabet starting at `from` replaced by the same letter of the one at `to`;
// other bytes (UTF-8 sequences included) stay.
std::string withAsciiLetters(const std::string& s, char from, char to) {
    std::string out = s;
    // Bytes from 0x80 up miss the range whether char is signed (negative) or unsigned (above 'z').
    for (char& c : out)
        if (c >= from && c <= from + 25) c = static_cast<char>(c - from + to);
    return out;
}
}  // namespace

bool StringTools::isSpace(const std::string& s, std::size_t pos) { return pos < s.size() && blank(s[pos]); }

std::string StringTools::ltrim(const std::string& s) {
    std::size_t i = 0;
    while (i < s.size() && blank(s[i])) ++i;
    return s.substr(i);
}

std::string StringTools::rtrim(const std::string& s) {
    std::size_t n = s.size();
    while (n > 0 && blank(s[n - 1])) --n;
    return s.substr(0, n);
}

std::string StringTools::trim(const std::string& s) { return ltrim(rtrim(s)); }

std::string StringTools::replace(const std::string& s, const std::string& sub, const std::string& by) {
    // Matches are taken from the left without overlap: replacing "aa" by "b" in "aaa" gives "ba".
    return join(split(s, sub), by);
}

bool StringTools::startsWith(const std::string& s, const std::string& start) {
    return s.size() >= start.size() && s.compare(0, start.size(), start) == 0;
}

bool StringTools::endsWith(const std::string& s, const std::string& end) {
    // The size test comes first because the unsigned subtraction would wrap for a text shorter
    // than `end`.
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

bool StringTools::contains(const std::string& s, const std::string& value) { return s.find(value) != std::string::npos; }

std::vector<std::string> StringTools::split(const std::string& s, const std::string& separator) {
    // An empty separator is found at every position without moving `start`, so the loop below
    // would never finish.
    if (separator.empty()) return characters(s);
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at; (at = s.find(separator, start)) != std::string::npos; start = at + separator.size())
        parts.push_back(s.substr(start, at - start));
    parts.push_back(s.substr(start));
    return parts;
}

std::string StringTools::join(const std::vector<std::string>& parts, const std::string& separator) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) out += separator;
        out += parts[i];
    }
    return out;
}

std::string StringTools::toUpperCase(const std::string& s) { return withAsciiLetters(s, 'a', 'A'); }

std::string StringTools::toLowerCase(const std::string& s) { return withAsciiLetters(s, 'A', 'a'); }

int StringTools::indexOf(const std::string& s, const std::string& value, int startIndex) {
    // A start equal to the size goes on to find(), where an empty value still matches at the end.
    if (startIndex > static_cast<int>(s.size())) return -1;
    const auto at = s.find(value, static_cast<std::size_t>(std::max(0, startIndex)));
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

int StringTools::lastIndexOf(const std::string& s, const std::string& value) {
    const auto at = s.rfind(value);
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

std::string StringTools::substr(const std::string& s, int pos, std::optional<int> len) {
    const int size = static_cast<int>(s.size());
    if (pos < 0) pos = std::max(0, size + pos);
    if (pos >= size) return "";
    int count = len.value_or(size - pos);
    // For "abcdef" with pos 1 and len -2, the count is 6 - 1 - 2 = 3, giving "bcd".
    if (count < 0) count = std::max(0, size - pos + count);  // negative len counts back from the end
    return s.substr(static_cast<std::size_t>(pos), static_cast<std::size_t>(std::min(count, size - pos)));
}

std::string StringTools::substring(const std::string& s, int start, std::optional<int> end) {
    const int size = static_cast<int>(s.size());
    int a = clampIndex(start, size);
    int b = clampIndex(end.value_or(size), size);
    // Reversed bounds are put in order after clamping: "hello" from 4 to 1 gives "ell".
    if (a > b) std::swap(a, b);
    return s.substr(static_cast<std::size_t>(a), static_cast<std::size_t>(b - a));
}

std::optional<int> StringTools::charCodeAt(const std::string& s, int index) {
    if (index < 0 || index >= static_cast<int>(s.size())) return std::nullopt;
    // Going through unsigned char keeps the result in 0 to 255, also for bytes of UTF-8 sequences
    // where char is signed.
    return static_cast<unsigned char>(s[static_cast<std::size_t>(index)]);
}

std::string StringTools::lpad(const std::string& s, const std::string& c, int length) {
    // Adding an empty pad would never reach the length and loop forever.
    if (c.empty()) return s;
    // The pad grows by whole copies of c, so the result can exceed length: "7" padded with "ab" to
    // 4 becomes "abab7".
    std::string pad;
    while (static_cast<int>(pad.size() + s.size()) < length) pad += c;
    return pad + s;
}

std::string StringTools::rpad(const std::string& s, const std::string& c, int length) {
    if (c.empty()) return s;
    std::string out = s;
    while (static_cast<int>(out.size()) < length) out += c;
    return out;
}

std::string StringTools::hex(int n, int digits) {
    static const char* DIGITS = "0123456789ABCDEF";
    // Unsigned, so shifting a negative number right reaches zero: -1 gives "FFFFFFFF".
    auto value = static_cast<std::uint32_t>(n);
    std::string out;
    // The body runs at least once, so 0 gives "0" and not an empty text.
    do {
        out.insert(out.begin(), DIGITS[value & 15u]);
        value >>= 4;
    } while (value != 0);
    while (static_cast<int>(out.size()) < digits) out.insert(out.begin(), '0');
    return out;
}
