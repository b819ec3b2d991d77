/*
 * Checks that JSON text and the JsonValue tree turn into each other without loss, and that bad
 * text is refused with a useful message. Most tests walk a table, with the label or the text
 * printed on failure to tell the rows apart. Writing is compared with exact text, round trips go
 * through WriteCompact and then Parse, and refusals look for a part of the error. Integers and
 * numbers are separate kinds throughout, so 3 and 3.0 must not be mixed up.
 */
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "json/JsonUtility.h"
#include "json/JsonValue.h"

namespace {

using platform::JsonArray;
using platform::JsonKind;
using platform::JsonObject;
using platform::JsonValue;
namespace JsonUtility = platform::JsonUtility;

// A refused text is recorded as a test failure with the parser's error. The null returned then
// lets the calling loop go on to its next row instead of reading an empty optional.
JsonValue ParseOrNull(const std::string& text)
{
    std::string error;
    std::optional<JsonValue> value = JsonUtility::Parse(text, &error);
    EXPECT_TRUE(value.has_value()) << text << ": " << error;
    return value.value_or(JsonValue());
}

// Arrays inside one another, with nothing in the innermost: Nested(2) is [[]].
std::string Nested(int depth)
{
    return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']');
}

// --- Writing ---

struct WriteCase {
    const char* label;
    JsonValue value;
    std::string text;
};

TEST(JsonUtilityWrite, WritesCompactText)
{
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

// JSON has no spelling for these values, so they are the doubles that do not survive a round trip:
// they read back as null.
TEST(JsonUtilityWrite, NonFiniteDoublesAreWrittenAsNull)
{
    EXPECT_EQ(JsonUtility::WriteCompact(JsonValue(std::numeric_limits<double>::infinity())), "null");
    EXPECT_EQ(JsonUtility::WriteCompact(JsonValue(-std::numeric_limits<double>::infinity())), "null");
    EXPECT_EQ(JsonUtility::WriteCompact(JsonValue(std::nan(""))), "null");
}

// --- Round trips ---

TEST(JsonUtilityRoundTrip, DoublesReadBackBitForBit)
{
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
        // Checked before the value, because 100.0 written as 100 would come back as an integer.
        ASSERT_TRUE(read.Is(JsonKind::Number)) << text;
        const double back = read.AsNumber();
        // Compares bytes because == holds between -0.0 and 0.0 and would miss a lost sign.
        EXPECT_EQ(std::memcmp(&back, &number, sizeof number), 0) << text;
    }
}

TEST(JsonUtilityRoundTrip, IntegersStayIntegers)
{
    // The extremes show that integers do not pass through a double, which holds 53 bits exactly:
    // the largest int64 would come back as 9223372036854775808, one too many.
    for (const std::int64_t integer : {std::int64_t{0}, std::int64_t{-1}, std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::min()}) {
        EXPECT_EQ(ParseOrNull(JsonUtility::WriteCompact(JsonValue(integer))), JsonValue(integer));
    }
}

TEST(JsonUtilityRoundTrip, TreeComesBackEqual)
{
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

// --- Parsing ---

struct ParseCase {
    const char* text;
    JsonValue value;
};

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
    // A string with its own length, since one row holds a zero byte that would end a plain C
    // string early.
    std::string text;
    const char* expected; // a part of the error
};

TEST(JsonUtilityParse, RejectsMalformedTextAndSaysWhere)
{
    // Offsets count from zero: in [1,] the closing bracket is at 3. In 01 the zero is already a
    // whole value, so the 1 is reported as text after it. The row of 100000 open brackets must
    // fail on depth and not on the missing end, which shows that the limit acts during reading and
    // keeps the nesting bounded.
    const RejectCase cases[] = {
        {"", "empty text"},
        {"   ", "empty text"},
        {"{", "unexpected end of text"},
        {"[1,]", "offset 3"},
        {"[1 2]", "expected ',' or ']'"},
        {R"({"a":})", "expected a value"},
        {R"({"a" 1})", "expected ':'"},
        {"{a:1}", "expected a member name"},
        {R"({"a":1,})", "expected a member name"},
        {"01", "after the value"},
        {"1.", "after '.'"},
        {"1e", "exponent"},
        {"-", "expected a digit"},
        {"+1", "unexpected character '+'"},
        {"tru", "expected 'true'"},
        {"nul", "expected 'null'"},
        {"NaN", "unexpected character 'N'"},
        {"1e400", "out of range"},
        {"\"abc", "unterminated string"},
        {"\"a\nb\"", "unescaped byte 0x0a"},
        {R"("\x")", "invalid escape"},
        {R"("\u12")", "hex digit"},
        {R"("\ud800")", "unpaired high surrogate"},
        {R"("\ud800\u0041")", "unpaired high surrogate"},
        {R"("\udc00")", "unpaired low surrogate"},
        {"1 2", "after the value"},
        {std::string("1\0", 2), "byte 0x00"},
        {Nested(JsonUtility::kMaxDepth + 1), "nesting deeper"},
        {std::string(100000, '['), "nesting deeper"},
    };
    for (const RejectCase& c : cases) {
        std::string error;
        EXPECT_FALSE(JsonUtility::Parse(c.text, &error).has_value()) << c.text;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.text << " gave: " << error;
    }
}

TEST(JsonUtilityParse, NestingUpToTheLimitIsRead)
{
    // The deepest text accepted; one level more is among the refusals above.
    EXPECT_TRUE(JsonUtility::Parse(Nested(JsonUtility::kMaxDepth)).has_value());
}

TEST(JsonUtilityParse, ErrorIsOptional)
{
    // Without somewhere to put the message, a failure still comes back as an empty result.
    EXPECT_FALSE(JsonUtility::Parse("{oops").has_value());
}

// --- The value tree ---

TEST(JsonValue, IntegerAndNumberAreDifferentKinds)
{
    EXPECT_NE(JsonValue(3), JsonValue(3.0));
}

TEST(JsonValue, SetReplacesInPlaceAndFindSeesTheLatest)
{
    JsonValue object{JsonObject{{"a", 1}, {"b", 2}}};
    // The new value may be of another kind, here a string for an integer. The member keeps its
    // place, while the new name c goes to the end.
    object.Set("a", "x");
    object.Set("c", 3);
    EXPECT_EQ(object, JsonValue(JsonObject{{"a", "x"}, {"b", 2}, {"c", 3}}));
    ASSERT_NE(object.Find("a"), nullptr);
    EXPECT_EQ(*object.Find("a"), JsonValue("x"));
    EXPECT_EQ(object.Find("missing"), nullptr);
    // Find on something other than an object gives nullptr, the same answer as for a missing
    // member, so a caller need not check the kind first.
    EXPECT_EQ(JsonValue(JsonArray{}).Find("a"), nullptr);
}

} // namespace
