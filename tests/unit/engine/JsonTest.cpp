// JSON layouts, the number form, escaping and parse errors.
#include <gtest/gtest.h>

#include "json/Json.h"
#include "json/JsonError.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <limits>

namespace {
// Checks Json::stringify() and Json::parse() against fixed texts and against each other. Without
// an indent the writer gives the compact form, with one the readable form; the parser either
// returns a Value or throws a JsonError whose position the tests compare. Positions count bytes
// from 1, and a text that ends too soon is refused one past its length. This value is parsed once
// while the program starts and then only read by the two layout tests, so a parser that refused it
// would stop the run before any test.
const Value nested = Json::parse(R"({"song":{"notes":[1,2.5,{"a":true}],"empty":[],"none":{}},"n":null})");
}

TEST(JsonStringify, CompactHasNoWhiteSpaceAndKeepsOrder) {
    EXPECT_EQ(Json::stringify(nested), R"({"song":{"notes":[1,2.5,{"a":true}],"empty":[],"none":{}},"n":null})");
    EXPECT_EQ(Json::stringify(Json::parse(R"({"z":1,"a":2,"m":3})")), R"({"z":1,"a":2,"m":3})");
}

TEST(JsonStringify, ReadableLayoutWithSpaceIndent) {
    // The indent is repeated once per level: the 1 in notes sits at depth three and gets three
    // spaces. Empty containers stay on one line.
    const std::string expected =
        "{\n"
        " \"song\": {\n"
        "  \"notes\": [\n"
        "   1,\n"
        "   2.5,\n"
        "   {\n"
        "    \"a\": true\n"
        "   }\n"
        "  ],\n"
        "  \"empty\": [],\n"
        "  \"none\": {}\n"
        " },\n"
        " \"n\": null\n"
        "}";
    EXPECT_EQ(Json::stringify(nested, " "), expected);
}

TEST(JsonStringify, ReadableLayoutWithEmptyIndent) {
    EXPECT_EQ(Json::stringify(Json::parse(R"({"a":[1,{}],"b":"x"})"), ""), "{\n\"a\": [\n1,\n{}\n],\n\"b\": \"x\"\n}");
}

TEST(JsonStringify, TopLevelScalarsAndEmptyContainers) {
    struct Case {
        Value value;
        const char* compact;
    };
    const Case cases[] = {
        {Value::array(), "[]"}, {Value::object(), "{}"}, {Value(), "null"}, {Value("hi"), "\"hi\""}, {Value(false), "false"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Json::stringify(c.value), c.compact);
        EXPECT_EQ(Json::stringify(c.value, " "), c.compact);  // readable adds nothing, not even a final line break
    }
}

TEST(JsonStringify, NumberForm) {
    struct Case {
        Value number;
        const char* text;
    };
    // JSON has no form for NaN or the infinities, so the writer gives null and the number can't be
    // read back.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {Value(1), "1"},
        {Value(-7), "-7"},
        {Value(1.0), "1"},  // whole Floats have no decimal point
        {Value(0.1), "0.1"},
        {Value(1e21), "1e+21"},
        {Value(0.1 + 0.2), "0.3"},  // at most 15 significant digits
        {Json::parse("123456789012345678"), "1.23456789012346e+17"},  // beyond 32 bits an integer is a Float
        {Value(2147483647), "2147483647"},
        {Value(-2147483648LL), "-2147483648"},
        {Value(nan), "null"},
        {Value(inf), "null"},
        {Value(-inf), "null"},
    };
    for (const auto& c : cases) EXPECT_EQ(Json::stringify(c.number), c.text) << c.text;
}

TEST(JsonStringify, ExactFormReadsBackToTheSameDouble) {
    const double values[] = {0.1 + 0.2, 1.0 / 3.0, 123456.789012345678, 5e-324, 1e300, -0.0};
    for (double x : values) {
        // Exact must be asked for: the default form would write 0.1 + 0.2 as 0.3, which is a
        // different double.
        const std::string text = Json::stringify(Value::array({x}), std::nullopt, Json::NumberForm::Exact);
        EXPECT_EQ(Dyn::toFloat(Json::parse(text)[0]), x) << text;
    }
    EXPECT_EQ(Json::exactNumber(0.1 + 0.2), "0.30000000000000004");
    EXPECT_EQ(Json::exactNumber(std::nan("")), "null");
}

TEST(JsonStringify, EscapesQuotesBackslashesAndControlCharacters) {
    const Value text = std::string("q\"b\\n\nt\tc\x01 \xC3\xA9");
    // Control characters with a short escape use it, as the line break and tab do, while byte 1
    // needs the four-digit form. The two bytes of the accented letter stay as they are.
    EXPECT_EQ(Json::stringify(text), "\"q\\\"b\\\\n\\nt\\tc\\u0001 \xC3\xA9\"");
    EXPECT_EQ(Json::parse(Json::stringify(text)), text);
}

TEST(JsonStringify, TextThatIsNotUtf8IsWrittenWithReplacementCharacters) {
    const std::string fffd = "\xEF\xBF\xBD";
    const std::pair<std::string, std::string> cases[] = {
        {"caf\xE9", "caf" + fffd},                      // Latin-1
        {"a\xC3", "a" + fffd},                          // cut short
        {"\xC0\xAF", fffd + fffd},                      // overlong '/'
        {"\xED\xA0\x80", fffd + fffd + fffd},           // surrogate
        {"\xF4\x90\x80\x80", fffd + fffd + fffd + fffd},  // past U+10FFFF
        {"\xE2\x82\xAC \xF0\x9F\x8E\xB5 \xC3\xA9", "\xE2\x82\xAC \xF0\x9F\x8E\xB5 \xC3\xA9"},  // valid: as is
    };
    for (const auto& [raw, written] : cases) {
        // The raw text serves as both name and value, as names must be repaired too. In these
        // cases each bad byte gives its own replacement: the three-byte surrogate becomes three.
        const std::string text = Json::stringify(Value{{raw, raw}});
        EXPECT_EQ(text, "{\"" + written + "\":\"" + written + "\"}") << raw;
        EXPECT_NO_THROW(Json::parse(text)) << raw;
    }
}

TEST(JsonParse, SyntaxErrorsThrowWithPosition) {
    struct Case {
        const char* text;
        std::size_t position;
    };
    // In "[1, -1e400]" the number is refused at its last digit, byte 10, as the overflow shows
    // only once the number is complete. A lone low surrogate is likewise refused at its last hex
    // digit, byte 7, but a high one at byte 8, where its partner should have begun.
    const Case cases[] = {
        {"{\"a\":1,}", 8},    {"[1 2]", 4},          {"", 1},             {"{\"a\":tru}", 9},  {"[1, -1e400]", 10},
        {"[01]", 3},          {"[1.]", 4},           {"[-]", 3},          {"[1e+]", 5},      {"\"a\\x\"", 4},
        {"\"\\u12G4\"", 6},   {"\"\\uDC00\"", 7},    {"\"\\uD800x\"", 8},   {"\"a\tb\"", 3},    {"\"open", 6},
        {"{\"a\" 1}", 6},     {"{1:2}", 2},          {"[1,]", 4},         {"{} {}", 4},      {" \n\t", 4},
    };
    for (const auto& c : cases) {
        try {
            Json::parse(c.text);
            ADD_FAILURE() << "parsed: " << c.text;
        } catch (const JsonError& e) {
            EXPECT_EQ(e.position, c.position) << c.text;
        }
    }
}

TEST(JsonParse, RejectsInvalidUtf8AndExtremeNesting) {
    EXPECT_THROW(Json::parse("\"\xFF\""), JsonError);
    // Extreme depth must end in a JsonError rather than exhaust the stack, while a depth of 100
    // has to pass.
    EXPECT_THROW(Json::parse(std::string(100000, '[')), JsonError);
    EXPECT_NO_THROW(Json::parse(std::string(100, '[') + std::string(100, ']')));
    EXPECT_NO_THROW(Json::parse("\"\\\"" + std::string(1000, '[') + "\""));  // brackets inside a string do not nest
}

TEST(JsonParse, TheWholeByteRangeIsOneValue) {
    using namespace std::string_literals;
    // The s suffix keeps the bytes from a NUL onwards, which a plain C string would drop. The NUL
    // itself is the refused byte: {"a":1} is 7 bytes long, so it stands at 8.
    const std::pair<std::string, std::size_t> cases[] = {
        {"{\"a\":1}\0garbage"s, 8}, {"{}\0"s, 3}, {"[1]\0"s, 4}, {"\"a\0b\""s, 3}, {"1\0"s, 2},
    };
    for (const auto& [text, position] : cases) {
        try {
            Json::parse(text);
            ADD_FAILURE() << "parsed text with a NUL byte of length " << text.size();
        } catch (const JsonError& e) {
            EXPECT_EQ(e.position, position) << text.size();
        }
    }
    EXPECT_EQ(Json::parse(" \r\n[1] \t\n"), Value::array({1}));
    EXPECT_EQ(Json::parse("\"a\\u0000b\"").get<std::string>(), "a\0b"s) << "an escaped NUL is text";
}

TEST(JsonParse, ALeadingByteOrderMarkIsSkippedAndNoOtherIs) {
    EXPECT_EQ(Json::parse("\xEF\xBB\xBF{\"a\": 1}"), Value({{"a", 1}}));
    EXPECT_EQ(Json::parseMembers("\xEF\xBB\xBF{\"a\": 1, \"b\": 2}", {"b"}), Value({{"b", 2}}));
    EXPECT_THROW(Json::parse(" \xEF\xBB\xBF{}"), JsonError) << "only at the very start";
    EXPECT_THROW(Json::parse("\xEF\xBB\xBF\xEF\xBB\xBF{}"), JsonError) << "only one";
}

TEST(JsonParse, NumbersKeepTheirKinds) {
    // For whole numbers the sign decides the kind: no minus gives unsigned, a minus gives signed,
    // even for -0. A decimal point gives a float even when the fraction is zero.
    EXPECT_TRUE(Json::parse("7").is_number_unsigned());
    EXPECT_TRUE(Json::parse("-7").is_number_integer());
    EXPECT_TRUE(Json::parse("-0").is_number_integer());
    EXPECT_TRUE(Json::parse("7.0").is_number_float());
    EXPECT_EQ(Json::parse("18446744073709551615").get<std::uint64_t>(), 18446744073709551615ull);
    // One past the largest 64-bit value, 2^64 - 1, becomes a float instead of an error; the same
    // holds one below -2^63.
    EXPECT_TRUE(Json::parse("18446744073709551616").is_number_float()) << "too large for 64 bits";
    EXPECT_TRUE(Json::parse("-9223372036854775809").is_number_float());
    EXPECT_EQ(Json::parse("-9223372036854775808").get<std::int64_t>(), std::numeric_limits<std::int64_t>::min());
    // Underflow is accepted, unlike overflow: -1e400 is a syntax error above.
    EXPECT_EQ(Json::parse("1e-400").get<double>(), 0) << "too small rounds to zero";
    EXPECT_EQ(Json::parse("4.9e-324").get<double>(), std::numeric_limits<double>::denorm_min());
    EXPECT_EQ(Json::parse("0.1").get<double>(), 0.1);
    EXPECT_EQ(Json::parse("1.7976931348623157e308").get<double>(), std::numeric_limits<double>::max());
}

TEST(JsonParse, StringsEscapesAndSurrogatePairs) {
    EXPECT_EQ(Json::parse(R"("\"\\\/\b\f\n\r\t")").get<std::string>(), "\"\\/\b\f\n\r\t");
    // The last two escapes form one character: 0x10000 + (0x3C << 10) + 0x3B5 = 0x1F3B5, written
    // as four UTF-8 bytes.
    EXPECT_EQ(Json::parse(R"("\u00e9\u20AC\uD83C\uDFB5")").get<std::string>(), "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xB5");
    EXPECT_EQ(Json::parse("\"\xE2\x82\xAC\"").get<std::string>(), "\xE2\x82\xAC");
}

TEST(JsonParse, MembersKeepFileOrderAndANameGivenTwiceKeepsItsFirstPlaceAndLastValue) {
    EXPECT_EQ(Json::stringify(Json::parse(R"({"b":1,"a":2,"b":3})")), R"({"b":3,"a":2})");
    // Past the size where names are scanned for, the same rule through the index.
    std::string text = "{";
    // Names run from k99 down to k0, so file order differs from sorted order. The comma after the
    // last one is needed, because the repeated names follow directly.
    for (int i = 0; i < 100; ++i) text += "\"k" + std::to_string(99 - i) + "\":" + std::to_string(i) + ",";
    text += "\"k50\":\"again\",\"k99\":[{\"k99\":1,\"k99\":2}]}";
    const Value object = Json::parse(text);
    // 102 members were written, two of them repeats, so 100 remain.
    ASSERT_EQ(object.size(), 100u);
    auto member = object.items().begin();
    EXPECT_EQ(member.key(), "k99");
    EXPECT_EQ(member.value(), Json::parse(R"([{"k99":2}])"));
    EXPECT_EQ(object["k50"], "again");
    std::size_t index = 0;
    // k50 and k99 must still be at their first places, not at the end where they were repeated.
    for (const auto& [name, value] : object.items()) EXPECT_EQ(name, "k" + std::to_string(99 - index++));
}
