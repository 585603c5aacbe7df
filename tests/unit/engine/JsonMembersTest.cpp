// Reading only some members of a top-level object: the rest are skipped but checked exactly as a full
// read checks them, so a text is accepted or refused (at the same byte) by both reads alike.
#include <gtest/gtest.h>

#include <string>

#include "json/Json.h"
#include "json/JsonError.h"

namespace {

// The position a read refuses the text at, or 0 when it reads.
template <class Read>
std::size_t refusedAt(Read read) {
    try {
        read();
        return 0;
    } catch (const JsonError& e) {
        return e.position;
    }
}

TEST(JsonMembers, ASkippedMemberIsCheckedLikeAReadOne) {
    using namespace std::string_literals;
    const std::string skipped[] = {
        "[1 2]", "tru", "[1, -1e400]", "[01]", "[1.]", "[-]", "[1e+]", "\"a\\x\"", "\"\\u12G4\"", "\"\\uDC00\"",
        "\"\\uD800x\"", "\"a\tb\"", "{\"a\" 1}", "{1:2}", "[1,]", "\"\xFF\"", "\"a\0b\""s, std::string(600, '['),
        // Accepted ones, down to the odd corners.
        "[1e-400, 4.9e-324, -0, 18446744073709551616]", "\"\\uD83C\\uDFB5 \xE2\x82\xAC\"", "{\"x\": [[], {}, null]}",
        std::string(100, '[') + std::string(100, ']'),
    };
    for (const std::string& bad : skipped) {
        const std::string text = R"({"keep": 1, "skip": )" + bad + "}";
        const std::size_t whole = refusedAt([&] { Json::parse(text); });
        EXPECT_EQ(refusedAt([&] { Json::parseMembers(text, {"keep"}); }), whole) << bad;
    }
    for (const std::string& after : {"garbage"s, "\0"s, "{}"s})
        EXPECT_NE(refusedAt([&] { Json::parseMembers("{\"a\": 1}" + after, {"a"}); }), 0u) << after.size();
}

TEST(JsonMembers, OnlyTheNamedMembersAreBuiltInFileOrder) {
    const std::string text = R"({"b": 1, "notes": [[1, 2], [3, 4]], "a": "x", "b": 3, "c": {"d": 1}})";
    EXPECT_EQ(Json::stringify(Json::parseMembers(text, {"a", "b", "missing"})), R"({"b":3,"a":"x"})");
    EXPECT_EQ(Json::parseMembers(text, {"c"}), Json::parse(R"({"c": {"d": 1}})"));
    EXPECT_EQ(Json::parseMembers(" {} ", {"a"}), Value::object());
    EXPECT_EQ(Json::parseMembers("[1, 2]", {"a"}), Value::array({1, 2})) << "no object: read whole";
}

}  // namespace
