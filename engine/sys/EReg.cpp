// PCRE2 wrapper keeping the last subject and its match data.
#include "sys/EReg.h"

// Compiles a pattern once and runs it over UTF-8 text. match() keeps a copy of the text and leaves
// the group offsets in the match data, and the matched...() calls cut their results out of that
// copy, so they need a successful match() first. replace() and split() take their own text and
// need no earlier match.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <stdexcept>

struct EReg::Impl {
    pcre2_code* code = nullptr;
    pcre2_match_data* data = nullptr;
    bool global = false;
    std::string subject;
    bool matched = false;

    ~Impl() {
        if (data) pcre2_match_data_free(data);
        if (code) pcre2_code_free(code);
    }

    // Match at byte offset start; true on a match.
    bool run(const std::string& text, std::size_t start) {
        const int rc = pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), start, 0, data, nullptr);
        // A negative code covers both no match and an error such as invalid UTF-8, so either
        // counts as not matching.
        return rc >= 0;
    }

    std::pair<std::size_t, std::size_t> group(int n) const {
        const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(data);
        // A group number outside the pattern gets the same unset pair PCRE2 gives a group that
        // took no part in the match.
        if (n < 0 || static_cast<std::uint32_t>(n) >= pcre2_get_ovector_count(data)) return {PCRE2_UNSET, PCRE2_UNSET};
        return {ov[2 * n], ov[2 * n + 1]};
    }
};

EReg::EReg(const std::string& pattern, const std::string& flags) : impl_(std::make_unique<Impl>()) {
    std::uint32_t options = PCRE2_UTF;
    for (char f : flags) {
        if (f == 'i') options |= PCRE2_CASELESS;
        else if (f == 'm') options |= PCRE2_MULTILINE;
        else if (f == 's') options |= PCRE2_DOTALL;
        else if (f == 'g') impl_->global = true;
    }
    int error = 0;
    PCRE2_SIZE offset = 0;
    impl_->code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), options, &error,
                                &offset, nullptr);
    if (!impl_->code) {
        PCRE2_UCHAR message[256];
        pcre2_get_error_message(error, message, sizeof message);
        throw std::invalid_argument("bad regular expression \"" + pattern + "\" at " + std::to_string(offset) + ": " +
                                    reinterpret_cast<const char*>(message));
    }
    // Sized from the pattern, so there is an offset pair for the whole match and for every group.
    impl_->data = pcre2_match_data_create_from_pattern(impl_->code, nullptr);
}

// Defaulted here, where Impl is complete, because unique_ptr needs the full type to delete it.
EReg::~EReg() = default;

bool EReg::match(const std::string& text) {
    // Copied because the offsets are read after this call returns, when the caller's string may be
    // gone.
    impl_->subject = text;
    impl_->matched = impl_->run(impl_->subject, 0);
    return impl_->matched;
}

std::string EReg::matched(int n) const {
    if (!impl_->matched) return "";
    const auto [begin, end] = impl_->group(n);
    if (begin == PCRE2_UNSET) return "";
    return impl_->subject.substr(begin, end - begin);
}

std::string EReg::matchedLeft() const {
    if (!impl_->matched) return "";
    return impl_->subject.substr(0, impl_->group(0).first);
}

std::string EReg::matchedRight() const {
    if (!impl_->matched) return "";
    return impl_->subject.substr(impl_->group(0).second);
}

EReg::Position EReg::matchedPos() const {
    if (!impl_->matched) return {};
    const auto [begin, end] = impl_->group(0);
    return {static_cast<int>(begin), static_cast<int>(end - begin)};
}

std::string EReg::replace(const std::string& text, const std::string& by) {
    std::uint32_t options = PCRE2_SUBSTITUTE_OVERFLOW_LENGTH;
    if (impl_->global) options |= PCRE2_SUBSTITUTE_GLOBAL;
    std::string out(text.size() + by.size() + 64, '\0');
    // Two attempts are enough: when the first buffer is too small, the overflow option makes PCRE2
    // put the size it needs, terminator included, into `length`, and the second attempt uses
    // exactly that. Text of 10 bytes with a 5-byte replacement starts with 79.
    for (int attempt = 0; attempt < 2; ++attempt) {
        PCRE2_SIZE length = out.size();
        const int rc = pcre2_substitute(impl_->code, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), 0, options,
                                        nullptr, nullptr, reinterpret_cast<PCRE2_SPTR>(by.data()), by.size(),
                                        reinterpret_cast<PCRE2_UCHAR*>(out.data()), &length);
        if (rc >= 0) {
            out.resize(length);
            return out;
        }
        if (rc != PCRE2_ERROR_NOMEMORY) return text;  // bad replacement or subject: leave the text as it is
        out.assign(length, '\0');
    }
    return text;
}

std::vector<std::string> EReg::split(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    std::size_t searchFrom = 0;
    while (searchFrom <= text.size() && impl_->run(text, searchFrom)) {
        const auto [begin, end] = impl_->group(0);
        if (end == begin) {  // an empty match separates nothing; move on one character
            if (begin >= text.size()) break;
            searchFrom = begin + 1;
            continue;
        }
        parts.push_back(text.substr(start, begin - start));
        // The next part and the next search both begin after the separator. With "," on "a,b,c",
        // the g flag gives "a", "b", "c"; without it the loop stops after one cut and gives "a",
        // "b,c".
        start = searchFrom = end;
        if (!impl_->global) break;
    }
    // Whatever follows the last separator is added even when empty, so the result has at least one
    // part.
    parts.push_back(text.substr(start));
    return parts;
}
