// Regular expressions on PCRE2 (UTF-8). Flags: "i" case-insensitive, "m" multi-line, "s" dot matches
// newlines, "g" replace every match. An invalid pattern throws std::invalid_argument.
#pragma once

#include <memory>
#include <string>
#include <vector>

class EReg {
public:
    EReg(const std::string& pattern, const std::string& flags = "");
    ~EReg();
    EReg(const EReg&) = delete;
    EReg& operator=(const EReg&) = delete;

    // Searches text; the groups of the match are then readable. Invalid UTF-8 never matches.
    bool match(const std::string& text);
    // Group n of the last match ("" when it did not take part); 0 is the whole match.
    std::string matched(int n) const;
    std::string matchedLeft() const;
    std::string matchedRight() const;
    struct Position {
        int pos = -1;  // byte offset
        int len = 0;
    };
    Position matchedPos() const;

    // Replaces the first match (every match with "g"); "$1" names a group, "$$" a dollar.
    std::string replace(const std::string& text, const std::string& by);
    // Parts between matches (the first match only without "g").
    std::vector<std::string> split(const std::string& text);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
