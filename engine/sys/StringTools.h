// Text helpers on UTF-8 std::string: blanks are codes 9-13 and 32, case changes are ASCII only,
// positions are byte offsets.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct StringTools {
    static bool isSpace(const std::string& s, std::size_t pos);
    static std::string trim(const std::string& s);
    static std::string ltrim(const std::string& s);
    static std::string rtrim(const std::string& s);

    // Every occurrence; an empty `sub` puts `by` between characters.
    static std::string replace(const std::string& s, const std::string& sub, const std::string& by);
    static bool startsWith(const std::string& s, const std::string& start);
    static bool endsWith(const std::string& s, const std::string& end);
    static bool contains(const std::string& s, const std::string& value);

    // Keeps empty parts ("a,,b" -> a, "", b; "" -> one empty part); an empty separator splits into
    // UTF-8 characters.
    static std::vector<std::string> split(const std::string& s, const std::string& separator);
    static std::string join(const std::vector<std::string>& parts, const std::string& separator);

    static std::string toUpperCase(const std::string& s);
    static std::string toLowerCase(const std::string& s);

    // -1 when absent.
    static int indexOf(const std::string& s, const std::string& value, int startIndex = 0);
    static int lastIndexOf(const std::string& s, const std::string& value);
    // len counts from pos; a negative pos counts from the end; no len means to the end.
    static std::string substr(const std::string& s, int pos, std::optional<int> len = std::nullopt);
    // From start up to (not including) end; arguments are clamped and swapped when reversed.
    static std::string substring(const std::string& s, int start, std::optional<int> end = std::nullopt);
    // The byte at index, or nullopt outside the text.
    static std::optional<int> charCodeAt(const std::string& s, int index);

    static std::string lpad(const std::string& s, const std::string& c, int length);
    static std::string rpad(const std::string& s, const std::string& c, int length);
    // Upper-case hexadecimal, at least `digits` wide.
    static std::string hex(int n, int digits = 0);
};
