/*
 * Checks the JSON reader and writer against each other and against fixed text. Most tests are
 * tables of cases run through one loop: a value is written and compared with its text, or text is
 * parsed and compared with a value tree. The round trips chain the two and depend on JsonValue's
 * equality, which holds integers and numbers apart. Rejected text is matched by a part of its
 * message and by the exact place of the fault, so a change in wording or in how far the parser
 * reads shows up here.
 */
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "json/JsonUtility.h"
#include "json/JsonValue.h"

namespace {

using platform::JsonArray;
using platform::JsonKind;
using platform::JsonObject;
using platform::JsonValue;
namespace JsonUtility = platform::JsonUtility;

// Records a test failure with the parser's reason, then returns null so that the caller's loop
// goes on to its next case. ASSERT_TRUE can't be used here, since it returns without a value.
JsonValue ParseOrNull(const std::string& text)
{
    std::string error;
    std::optional<JsonValue> value = JsonUtility::Parse(text, &error);
    EXPECT_TRUE(value.has_value()) << text << ": " << error;
    return value.value_or(JsonValue());
}

// Nested(3) is "[[[]]]": the depth counts the arrays open at once, the innermost empty one
// included.
std::string Nested(int depth)
{
    return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']');
}

// The text is a C string, so it ends at its first zero byte. Cases with zero bytes inside need
// RejectCase, which holds a std::string.
struct ParseCase {
    const char* text;
    JsonValue value;
};

// --- Writing ---

struct WriteCase {
    const char* label;
    JsonValue value;
    std::string text;
};

TEST(JsonUtilityWrite, WritesCompactText)
{
    // A double without a fraction is written as 3.0 so that it reads back as a number. Written as
    // 3, it would come back as an integer and compare unequal.
    const WriteCase cases[] = {
        {"null", JsonValue(), "null"},
        {"true", JsonValue(true), "true"},
        {"false", JsonValue(false), "false"},
        {"integer", JsonValue(-42), "-42"},
        {"int64 min", JsonValue(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808"},
        {"fraction", JsonValue(1.5), "1.5"},
        {"whole double keeps a fraction", JsonValue(3.0), "3.0"},
        {"negative zero", JsonValue(-0.0), "-0.0"},
        {"large double", JsonValue(1e20), "1e+20"},
        {"escapes", JsonValue("q\"b\\n\n\t\x01/"), R"("q\"b\\n\n\t\u0001/")"},
        {"utf-8 passes through", JsonValue("caf\xc3\xa9"), "\"caf\xc3\xa9\""},
        {"empty array", JsonValue(JsonArray{}), "[]"},
        {"empty object", JsonValue(JsonObject{}), "{}"},
        {"array", JsonValue(JsonArray{1, "x", JsonValue()}), R"([1,"x",null])"},
        {"object keeps insertion order", JsonValue(JsonObject{{"b", 1}, {"a", JsonValue(JsonArray{true})}}), R"({"b":1,"a":[true]})"},
    };
    for (const WriteCase& c : cases) {
        EXPECT_EQ(JsonUtility::WriteCompact(c.value), c.text) << c.label;
    }
}

TEST(JsonUtilityWrite, NonFiniteDoublesAreWrittenAsNull)
{
    // JSON has no spelling for infinity or NaN. Such a value therefore doesn't survive a round
    // trip: it reads back as null.
    EXPECT_EQ(JsonUtility::WriteCompact(JsonValue(std::numeric_limits<double>::infinity())), "null");
    EXPECT_EQ(JsonUtility::WriteCompact(JsonValue(-std::numeric_limits<double>::infinity())), "null");
    EXPECT_EQ(JsonUtility::WriteCompact(JsonValue(std::nan(""))), "null");
}

// --- Round trips ---

TEST(JsonUtilityRoundTrip, DoublesReadBackBitForBit)
{
    // The literal 9007199254740993.0 is itself rounded to the nearest double, 9007199254740992,
    // and it is that double which must come back.
    const double cases[] = {
        0.1,
        1.0 / 3.0,
        -2.5e-7,
        123456789.125,
        9007199254740993.0, // beyond 2^53
        std::numeric_limits<double>::max(),
        std::numeric_limits<double>::min(),
        std::numeric_limits<double>::denorm_min(),
        -0.0,
        100.0,
    };
    for (const double number : cases) {
        const std::string text = JsonUtility::WriteCompact(JsonValue(number));
        const JsonValue read = ParseOrNull(text);
        ASSERT_TRUE(read.Is(JsonKind::Number)) << text;
        const double back = read.AsNumber();
        // The bytes are compared because -0.0 == 0.0 holds, so a lost sign would pass an ordinary
        // comparison.
        EXPECT_EQ(std::memcmp(&back, &number, sizeof number), 0) << text;
    }
}

TEST(JsonUtilityRoundTrip, IntegersStayIntegers)
{
    // The two ends of the int64 range show that integers don't pass through a double, which can't
    // hold the maximum exactly.
    for (const std::int64_t integer : {std::int64_t{0}, std::int64_t{-1}, std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::min()}) {
        EXPECT_EQ(ParseOrNull(JsonUtility::WriteCompact(JsonValue(integer))), JsonValue(integer));
    }
}

TEST(JsonUtilityRoundTrip, TreeComesBackEqual)
{
    // Mixes all the kinds, with escapes inside a string and an object beside an empty array, to
    // catch faults in nesting and separators that single values don't reach.
    const JsonValue tree(JsonObject{
        {"name", "Aviary \"North\"\n"},
        {"level", 3},
        {"rating", 4.25},
        {"open", true},
        {"keeper", JsonValue()},
        {"animals", JsonValue(JsonArray{JsonValue(JsonObject{{"kind", "parrot"}, {"stars", 2}}), JsonValue(JsonArray{})})},
        {"empty", JsonValue(JsonObject{})},
    });
    EXPECT_EQ(ParseOrNull(JsonUtility::WriteCompact(tree)), tree);
}

TEST(JsonUtilityRoundTrip, TextKeepsIntegersApartFromNumbersAndMembersInTheirOrder)
{
    // A fraction or an exponent makes a number; digits alone make an integer. So -0 becomes the
    // integer 0 and loses its sign, -0.0 keeps it, and 1E2 is the number 100.0.
    const ParseCase cases[] = {
        {R"({"z":3,"a":3.0,"m":-0,"e":1E2,"f":-1.5e-1})", JsonValue(JsonObject{{"z", 3}, {"a", 3.0}, {"m", 0}, {"e", 100.0}, {"f", -0.15}})},
        {R"([0,0.0,-0.0,1e-05,0.0001,123456789012345.6])", JsonValue(JsonArray{0, 0.0, -0.0, 1e-5, 0.0001, 123456789012345.6})},
    };
    // Matched to cases by index, so both tables must keep the same order and length. The texts
    // differ from the input where the writer has one form of its own: 1E2 becomes 100.0 and
    // -1.5e-1 becomes -0.15.
    const char* written[] = {
        R"({"z":3,"a":3.0,"m":0,"e":100.0,"f":-0.15})",
        R"([0,0.0,-0.0,1e-05,0.0001,123456789012345.6])",
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const JsonValue read = ParseOrNull(cases[i].text);
        EXPECT_EQ(read, cases[i].value) << cases[i].text;
        EXPECT_EQ(JsonUtility::WriteCompact(read), written[i]);
    }
}

TEST(JsonUtilityRoundTrip, LargeIntegersAreExactUpToInt64AndNumbersBeyond)
{
    // One step past either end of int64 the value turns into a number. -9223372036854775809 rounds
    // to the same magnitude as the int64 minimum, yet the two stay unequal because their kinds
    // differ.
    const ParseCase cases[] = {
        {"9223372036854775807", JsonValue(std::numeric_limits<std::int64_t>::max())},
        {"-9223372036854775808", JsonValue(std::numeric_limits<std::int64_t>::min())},
        {"9007199254740993", JsonValue(std::int64_t{9007199254740993})}, // not exact as a double
        {"-9223372036854775809", JsonValue(-9223372036854775809.0)},
        {"18446744073709551615", JsonValue(18446744073709551615.0)},    // beyond int64, within uint64
        {"18446744073709551616", JsonValue(18446744073709551616.0)},    // beyond uint64
        {"123456789012345678901234567890", JsonValue(1.2345678901234568e29)},
    };
    for (const ParseCase& c : cases) {
        const JsonValue read = ParseOrNull(c.text);
        EXPECT_EQ(read, c.value) << c.text;
        // Only integers must give back their exact digits. A number beyond the range has been
        // rounded: 18446744073709551615 is held as 18446744073709551616.
        if (read.Is(JsonKind::Integer)) {
            EXPECT_EQ(JsonUtility::WriteCompact(read), c.text);
        }
    }
}

TEST(JsonUtilityWrite, OptionsSortMembersAndRefuseStringsThatAreNotUtf8)
{
    // Sorting goes by byte, so "B" (0x42) comes before "a" (0x61), and it reaches into nested
    // objects, where x moves before y.
    const JsonValue tree(JsonObject{{"b", 1}, {"a", JsonValue(JsonObject{{"y", "\xc3\xa9"}, {"x", JsonValue()}})}, {"B", 2}});
    EXPECT_EQ(JsonUtility::Write(tree, {.sortMembers = true}), R"({"B":2,"a":{"x":null,"y":"é"},"b":1})");
    EXPECT_EQ(JsonUtility::Write(tree, {}), JsonUtility::WriteCompact(tree));

    // The literal is split after \xff because a hex escape takes every hex digit that follows, and
    // the b would become part of it.
    const JsonValue bad(JsonArray{"ok", "a\xff" "b"});
    EXPECT_EQ(JsonUtility::WriteCompact(bad), "[\"ok\",\"a\xef\xbf\xbd" "b\"]") << "a bad byte becomes U+FFFD";
    std::string error;
    // Strict writing yields no text at all, not the part written so far. The index in the message
    // counts bytes within the offending string, where a is byte 0.
    EXPECT_EQ(JsonUtility::Write(bad, {.strictUtf8 = true}, &error), std::nullopt);
    EXPECT_NE(error.find("invalid UTF-8 byte at index 1: 0xFF"), std::string::npos) << error;
}

TEST(JsonUtilityWrite, AMemberNameTwiceKeepsItsFirstPlaceAndLastValue)
{
    // Keeping the first place puts b ahead of a, and keeping the last value makes it 3. Sorting
    // moves the member but must not bring the dropped 1 back.
    const JsonValue tree(JsonObject{{"b", 1}, {"a", 2}, {"b", 3}});
    EXPECT_EQ(JsonUtility::WriteCompact(tree), R"({"b":3,"a":2})");
    EXPECT_EQ(JsonUtility::Write(tree, {.sortMembers = true}), R"({"a":2,"b":3})");
}

// --- Parsing ---

TEST(JsonUtilityParse, ReadsValidText)
{
    const ParseCase cases[] = {
        {" \t\r\n 7 \n", JsonValue(7)},
        {"-0", JsonValue(0)},
        {"1.0", JsonValue(1.0)},
        {"1E2", JsonValue(100.0)},
        {"-1.5e-1", JsonValue(-0.15)},
        {"9223372036854775808", JsonValue(9223372036854775808.0)}, // beyond int64: a number
        {R"("\"\\\/\b\f\n\r\t")", JsonValue("\"\\/\b\f\n\r\t")},
        {R"("\u00e9\u20AC")", JsonValue("\xc3\xa9\xe2\x82\xac")},
        {R"("\ud83d\ude00")", JsonValue("\xf0\x9f\x98\x80")},
        {"\"caf\xc3\xa9\"", JsonValue("caf\xc3\xa9")},
        {R"([ 1 , [ ] , { } ])", JsonValue(JsonArray{1, JsonValue(JsonArray{}), JsonValue(JsonObject{})})},
        {R"({"a":1,"b":2,"a":3})", JsonValue(JsonObject{{"a", 3}, {"b", 2}})}, // first place, last value
    };
    for (const ParseCase& c : cases) {
        EXPECT_EQ(ParseOrNull(c.text), c.value) << c.text;
    }
}

struct RejectCase {
    // A std::string built with an explicit length, so that a zero byte can stand inside the text.
    std::string text;
    const char* expected; // a part of the error
    size_t line;          // where the parse gave up
    // Counted from 1 and in bytes, not in characters.
    size_t column;
};

TEST(JsonUtilityParse, RejectsMalformedTextAndSaysWhere)
{
    // The column is where reading stopped, which may lie past the start of the bad token: "tru"
    // fails at 4, where the next letter is missing. The nesting cases stop at the first bracket
    // too many. In the last one, 16 bytes come first and leave one array open, so the 256th
    // bracket of the nested part is one too deep, at 16 + 256 = 272.
    const RejectCase cases[] = {
        {"", "empty text", 1, 1},
        {"   ", "empty text", 1, 4},
        {"{", "unexpected end of input", 1, 2},
        {"[1,]", "unexpected ']'", 1, 4},
        {"[1 2]", "unexpected number literal; expected ']'", 1, 4},
        {R"({"a":})", "unexpected '}'", 1, 6},
        {R"({"a" 1})", "expected ':'", 1, 6},
        {"{a:1}", "while parsing object key - invalid literal", 1, 2},
        {R"({"a":1,})", "while parsing object key - unexpected '}'", 1, 8},
        {"01", "expected end of input", 1, 2},
        {"1.", "expected digit after '.'", 1, 3},
        {"1e", "digit after exponent", 1, 3},
        {"-", "expected digit after '-'", 1, 2},
        {"+1", "invalid literal; last read: '+'", 1, 1},
        {"tru", "invalid literal; last read: 'tru'", 1, 4},
        {"nul", "invalid literal; last read: 'nul'", 1, 4},
        {"NaN", "invalid literal; last read: 'N'", 1, 1},
        {"1e400", "number overflow parsing '1e400'", 1, 5},
        {"\"abc", "missing closing quote", 1, 5},
        {"\"a\nb\"", "control character U+000A (LF) must be escaped", 1, 3},
        {R"("\x")", "forbidden character after backslash", 1, 3},
        {R"("\u12")", "'\\u' must be followed by 4 hex digits", 1, 6},
        {R"("\ud800")", "surrogate U+D800..U+DBFF must be followed by U+DC00..U+DFFF", 1, 8},
        {R"("\ud800\u0041")", "surrogate U+D800..U+DBFF must be followed by U+DC00..U+DFFF", 1, 13},
        {R"("\udc00")", "surrogate U+DC00..U+DFFF must follow U+D800..U+DBFF", 1, 7},
        {"1 2", "expected end of input", 1, 3},
        {std::string("1\0", 2), "unexpected byte 0x00", 1, 2},
        {std::string("[1,\0 2]", 7), "unexpected byte 0x00", 1, 4},
        {std::string("[x\0]", 4), "invalid literal", 1, 2}, // the first fault is the one named
        {std::string("\"a\0\"", 4), "unexpected byte 0x00", 1, 3},
        {"\"caf\xff\"", "ill-formed UTF-8 byte", 1, 5},
        {Nested(JsonUtility::kMaxDepth + 1), "nesting deeper than 256 levels", 1, 257},
        {std::string(100000, '['), "nesting deeper than 256 levels", 1, 257},
        {R"([{"a":[1,"]["]},)" + Nested(JsonUtility::kMaxDepth) + "]", "nesting deeper", 1, 272}, // brackets in strings don't count
    };
    for (const RejectCase& c : cases) {
        // Cuts the trace so that a failing case of 100000 brackets doesn't flood the output.
        SCOPED_TRACE(c.text.size() < 40 ? c.text : c.text.substr(0, 40) + "...");
        JsonUtility::JsonParseError error;
        EXPECT_FALSE(JsonUtility::Parse(c.text, &error).has_value());
        EXPECT_NE(error.what.find(c.expected), std::string::npos) << error.what;
        EXPECT_EQ(error.line, c.line) << error.what;
        EXPECT_EQ(error.column, c.column) << error.what;
        // The offset counts from 0 and the column from 1. The two are tied this simply only
        // because no text in this table contains a line break before its fault.
        EXPECT_EQ(error.offset, c.column - 1) << "one line: the offset is the column's";
        // The same text goes through the overload that takes a string, whose message must be the
        // structured error's text followed by its place.
        std::string message;
        EXPECT_FALSE(JsonUtility::Parse(c.text, &message).has_value());
        EXPECT_EQ(message, fmt::format("{} at line {}, column {}", error.what, c.line, c.column));
    }
}

TEST(JsonUtilityParse, PlaceOfAnErrorCountsLinesAndTheBytesOfItsLine)
{
    const RejectCase cases[] = {
        {"{\n  \"a\": 1,\n  \"b\": tru\n}", "invalid literal", 3, 11},
        {"[\r\n1,\r\n]", "unexpected ']'", 3, 1},
        {"[\"\xc3\xa9\xc3\xa9\", x]", "invalid literal", 1, 10}, // é is two bytes
        {"{\n\"a\":\n\n\"unterminated\n}", "control character U+000A", 4, 14},
        {"[1,\n2,\n", "unexpected end of input", 3, 1},
    };
    for (const RejectCase& c : cases) {
        SCOPED_TRACE(c.text);
        JsonUtility::JsonParseError error;
        EXPECT_FALSE(JsonUtility::Parse(c.text, &error).has_value());
        EXPECT_NE(error.what.find(c.expected), std::string::npos) << error.what;
        EXPECT_EQ(error.line, c.line) << error.what;
        EXPECT_EQ(error.column, c.column) << error.what;
    }
}

TEST(JsonUtilityParse, ALongTokenIsQuotedByItsLastBytesOnly)
{
    // The message quotes the last 40 bytes of the token: 35 letters, two bytes of é and xyz. That
    // keeps an error about a huge string short.
    const std::string text = "[\"" + std::string(100000, 'a') + "\xc3\xa9" + "xyz";
    JsonUtility::JsonParseError error;
    ASSERT_FALSE(JsonUtility::Parse(text, &error).has_value());
    EXPECT_EQ(error.what, "syntax error while parsing value - invalid string: missing closing quote; last read: '..." +
                              std::string(35, 'a') + "\xc3\xa9xyz'");
    // The closing quote is missed at the end of the text, one column past its last byte.
    EXPECT_EQ(error.column, text.size() + 1);

    // A cut that would split a UTF-8 sequence starts after it.
    ASSERT_FALSE(JsonUtility::Parse("\"" + std::string(100, 'a') + "\xc3\xa9" + std::string(39, 'b'), &error).has_value());
    // The last 40 bytes would begin with the second byte of é. Dropping it leaves the 39 letters,
    // so the message stays valid UTF-8.
    EXPECT_EQ(error.what, "syntax error while parsing value - invalid string: missing closing quote; last read: '..." +
                              std::string(39, 'b') + "'");
}

TEST(JsonUtilityParse, NestingUpToTheLimitIsRead)
{
    // The accepted side of the limit; one level more is among the rejected cases, so together they
    // pin the bound exactly.
    EXPECT_TRUE(JsonUtility::Parse(Nested(JsonUtility::kMaxDepth)).has_value());
}

TEST(JsonUtilityParse, ErrorIsOptional)
{
    // Without an error argument the parser must still fail cleanly, with an empty result and
    // nowhere to put the reason.
    EXPECT_FALSE(JsonUtility::Parse("{oops").has_value());
}

// --- The value tree ---

TEST(JsonValue, IntegerAndNumberAreDifferentKinds)
{
    // The round-trip and parse tests depend on this: if the two were equal, an integer read as a
    // double would go unnoticed there.
    EXPECT_NE(JsonValue(3), JsonValue(3.0));
}

TEST(JsonValue, AccessorOfAnotherKindThrowsAnErrorNamingBothKinds)
{
    const JsonValue integer(7);
    try {
        (void)integer.AsString();
        // Records the failure and goes on to the checks below, where FAIL() would leave the test.
        ADD_FAILURE() << "no error";
    } catch (const platform::JsonKindError& e) {
        EXPECT_STREQ(e.what(), "expected string, found integer");
    }
    // The accessors don't convert: a number is refused as an integer and not cut down to 1.
    EXPECT_THROW((void)JsonValue(1.5).AsInteger(), platform::JsonKindError);
    EXPECT_THROW(JsonValue(JsonArray{}).Set("a", 1), platform::JsonKindError);
}

TEST(JsonValue, SetReplacesInPlaceAndFindSeesTheLatest)
{
    JsonValue object{JsonObject{{"a", 1}, {"b", 2}}};
    // The new value may be of another kind, here a string in place of an integer. A name already
    // present keeps its place, while c is new and joins at the end.
    object.Set("a", "x");
    object.Set("c", 3);
    EXPECT_EQ(object, JsonValue(JsonObject{{"a", "x"}, {"b", 2}, {"c", 3}}));
    ASSERT_NE(object.Find("a"), nullptr);
    EXPECT_EQ(*object.Find("a"), JsonValue("x"));
    EXPECT_EQ(object.Find("missing"), nullptr);
    // Find on an array answers nullptr, whereas Set on one throws. Looking a member up therefore
    // needs no check for an array first, but writing does.
    EXPECT_EQ(JsonValue(JsonArray{}).Find("a"), nullptr);
}

} // namespace
