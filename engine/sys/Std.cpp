// Number parsing with the lenient prefix rules game data relies on.
#include "sys/Std.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace {
// Reads a number from the front of a text and ignores whatever follows it. parseInt() accumulates
// the digits itself in unsigned arithmetic, while parseFloat() first marks where the number ends
// and then hands just that span to the library. Both skip blanks and accept a sign, and both
// report a text without digits through their result, nullopt or NaN.
bool isBlank(char c) { return c == ' ' || (c >= 9 && c <= 13); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

int hexValue(char c) {
    if (isDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::size_t skipBlanks(const std::string& s, std::size_t i) {
    while (i < s.size() && isBlank(s[i])) ++i;
    return i;
}

std::size_t skipDigits(const std::string& s, std::size_t i) {
    while (i < s.size() && isDigit(s[i])) ++i;
    return i;
}
}  // namespace

std::optional<int> Std::parseInt(const std::string& text) {
    std::size_t i = skipBlanks(text, 0);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    std::uint32_t value = 0;  // unsigned: overflow wraps modulo 2^32
    // The prefix counts only with a hex digit behind it: "0x1F" gives 31, while "0xg" is read as
    // decimal and gives 0, stopping at the x.
    const bool hex = i + 2 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X') &&
                     hexValue(text[i + 2]) >= 0;
    std::size_t digits = 0;
    if (hex) {
        for (i += 2; i < text.size() && hexValue(text[i]) >= 0; ++i, ++digits)
            value = value * 16u + static_cast<std::uint32_t>(hexValue(text[i]));
    } else {
        for (; i < text.size() && isDigit(text[i]); ++i, ++digits)
            value = value * 10u + static_cast<std::uint32_t>(text[i] - '0');
    }
    if (digits == 0) return std::nullopt;
    // Negating before the cast stays in unsigned arithmetic, so "-2147483648" gives the smallest
    // int without signed overflow.
    return static_cast<int>(negative ? 0u - value : value);
}

double Std::parseFloat(const std::string& text) {
    std::size_t start = skipBlanks(text, 0);
    std::size_t i = start;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const std::size_t intEnd = skipDigits(text, i);
    std::size_t end = intEnd;
    bool anyDigits = intEnd > i;
    if (end < text.size() && text[end] == '.') {
        const std::size_t fracEnd = skipDigits(text, end + 1);
        // Digits on either side are enough: "5." and ".5" are numbers, a lone "." is not.
        anyDigits = anyDigits || fracEnd > end + 1;
        end = fracEnd;
    }
    if (!anyDigits) return std::numeric_limits<double>::quiet_NaN();
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        std::size_t e = end + 1;
        if (e < text.size() && (text[e] == '+' || text[e] == '-')) ++e;
        const std::size_t expEnd = skipDigits(text, e);
        // An exponent without digits stays outside the number: "2e+" gives 2.
        if (expEnd > e) end = expEnd;
    }
    if (text[start] == '+') ++start;  // from_chars takes no plus sign
    double value = 0;
    const auto result = std::from_chars(text.data() + start, text.data() + end, value);
    // from_chars leaves value untouched here, so without this branch "1e400" would return 0, not
    // infinity.
    if (result.ec == std::errc::result_out_of_range)  // strtod gives the overflow / underflow results
        return std::strtod(std::string(text, start, end - start).c_str(), nullptr);
    return value;
}
