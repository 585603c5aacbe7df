// The JSON reader behind Json::parse: one pass over the whole byte range into a Value, objects in
// member order, in time linear in the text however many members an object has.
#pragma once

#include "reflect/Value.h"

#include <cstddef>
#include <string_view>
#include <vector>

class JsonReader {
public:
    static constexpr int MAX_DEPTH = 512;

    // Throws JsonError with the 1-based byte position of the fault: a syntax error, text that is not
    // UTF-8, a control character or lone surrogate in a string, a number beyond a double's range,
    // nesting deeper than MAX_DEPTH, or anything but white space after the value (a NUL byte included).
    static Value read(std::string_view text);
    // The same checks over the whole text, but of a top-level object only the members named in
    // `names` are built (with read's rule for a name given twice); the others are checked and skipped.
    // A top-level value that is no object is read whole. For records whose big lists a reader does
    // not need (a list of replays shows their scalar fields only).
    static Value readMembers(std::string_view text, const std::vector<std::string_view>& names);

private:
    explicit JsonReader(std::string_view text) : text_(text) {}

    Value value(int depth);
    Value object(int depth);
    Value array(int depth);
    std::string string();
    Value number();
    struct NumberShape {
        bool fraction = false;
        bool exponent = false;
    };
    NumberShape scanNumber();
    // Checks a value as value() would read it, building nothing.
    void skipValue(int depth);
    void skipContainer(int depth, char close);
    void skipString();
    void skipNumber();
    Value literal(std::string_view word, Value result);
    void appendEscape(std::string& out);
    unsigned hex4();

    void skipSpace() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\n' || text_[pos_] == '\r' || text_[pos_] == '\t'))
            ++pos_;
    }
    void expect(char c, const char* what) {
        if (atEnd() || text_[pos_] != c) fail(what, pos_);
        ++pos_;
    }
    [[noreturn]] void fail(const std::string& what, std::size_t index) const;
    bool atEnd() const { return pos_ >= text_.size(); }
    char peek() const { return atEnd() ? '\0' : text_[pos_]; }

    std::string_view text_;
    std::size_t pos_ = 0;
    // Members of the objects being read, innermost last: each object takes its own off the end once
    // complete, so its member list is allocated once at its final size (growing it would copy every
    // member, names being const there).
    std::vector<std::pair<std::string, Value>> members_;
};
