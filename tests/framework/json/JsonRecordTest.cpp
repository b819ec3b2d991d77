/*
 * Checks the conversion between C++ records and JSON in both directions. Written values are
 * compared as compact text or fed straight back into FromJsonValue, while most reading tests start
 * from literal text that goes through Parsed. FromJsonValue fills an object the caller already
 * has, so the tests choose its starting values to tell what was read from what was left alone.
 * They then compare the returned bool and the list of problems. Two small records at the end show
 * when the serialization hooks run.
 */
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestRecords.h"
#include "framework/json/JsonRecord.h"
#include "json/JsonUtility.h"

namespace {

using platform::JsonValue;
using Tovrin::FromJsonValue;
using Tovrin::JsonProblems;
using Tovrin::ToJsonValue;

JsonValue Parsed(const std::string& text)
{
    // A parse failure fails the test and shows the text, yet a default JsonValue is still
    // returned, so the caller runs on instead of reading an empty optional.
    std::optional<JsonValue> value = platform::JsonUtility::Parse(text);
    EXPECT_TRUE(value.has_value()) << text;
    return value.value_or(JsonValue());
}

TEST(JsonRecordWrite, RecordIsAnObjectOfItsFieldsInDeclaredOrder)
{
    EXPECT_EQ(platform::JsonUtility::WriteCompact(ToJsonValue(Pen{"Aviary", 3})), R"({"name":"Aviary","animals":3})");
}

TEST(JsonRecordWrite, EnumsAreTheirIntegers)
{
    // Fish is the third enumerator but has the value 7, so writing its position or its name would
    // fail here.
    EXPECT_EQ(ToJsonValue(Diet::Fish), JsonValue(7));
}

TEST(JsonRecordRoundTrip, FilledRecordComesBackEqual)
{
    const ZooRecord zoo = FilledZoo();
    // Starts from the defaults, which differ from FilledZoo in each field, so a field lost in
    // either direction shows up as a difference.
    ZooRecord read;
    JsonProblems problems;
    EXPECT_TRUE(FromJsonValue(ToJsonValue(zoo), read, &problems));
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(read, zoo);
}

TEST(JsonRecordRoundTrip, PlainValuesAndContainersComeBackEqual)
{
    auto roundTrip = [](const auto& value) {
        // decltype(value) is a const reference; decay_t strips that, so the result is a fresh,
        // value-initialized object of the same type.
        std::decay_t<decltype(value)> read{};
        EXPECT_TRUE(FromJsonValue(ToJsonValue(value), read));
        return read;
    };
    EXPECT_EQ(roundTrip(42), 42);
    EXPECT_EQ(roundTrip(true), true);
    EXPECT_EQ(roundTrip(2.5f), 2.5f);
    EXPECT_EQ(roundTrip(std::string("text")), "text");
    // std::vector<bool> hands out proxies instead of bool&, so code that reads elements through a
    // reference cannot treat it like other vectors.
    EXPECT_EQ(roundTrip(std::vector<bool>{true, false}), (std::vector<bool>{true, false}));
    EXPECT_EQ(roundTrip(std::vector<std::vector<int>>{{1}, {}, {2, 3}}), (std::vector<std::vector<int>>{{1}, {}, {2, 3}}));
    EXPECT_EQ(roundTrip(std::map<std::string, Pen>{{"a", {"A", 1}}}), (std::map<std::string, Pen>{{"a", {"A", 1}}}));
}

TEST(JsonRecordRead, MissingFieldsKeepTheirDefaultsSilently)
{
    ZooRecord read;
    JsonProblems problems;
    EXPECT_TRUE(FromJsonValue(Parsed(R"({"level":4,"unknown":"ignored"})"), read, &problems));
    EXPECT_TRUE(problems.empty());
    ZooRecord expected;
    expected.level = 4;
    EXPECT_EQ(read, expected);
}

TEST(JsonRecordRead, ValueThatIsNoObjectLeavesTheRecordAsItWas)
{
    ZooRecord read = FilledZoo();
    JsonProblems problems;
    EXPECT_FALSE(FromJsonValue(JsonValue(5), read, &problems));
    EXPECT_EQ(read, FilledZoo());
    EXPECT_EQ(problems, JsonProblems{"expected object, found integer"});
}

struct BadFieldCase {
    const char* json;
    const char* problem;
    void (*alsoRead)(ZooRecord&) = nullptr; // what the text does set around the bad part
};

// Each text holds one unreadable field next to a readable "cash"; the bad one keeps its default,
// the good one is still read, and the problem names the field's path.
TEST(JsonRecordRead, UnreadableFieldKeepsItsDefaultAndIsReported)
{
    // 2.0 is refused for an int although its value is whole, because it is written as a number
    // with a fraction. 3000000000 exceeds the int maximum of 2147483647, and 1e300 exceeds what a
    // float holds, about 3.4e38.
    const BadFieldCase cases[] = {
        {R"({"title":7})", "title: expected string, found integer"},
        {R"({"open":1})", "open: expected bool, found integer"},
        {R"({"level":2.0})", "level: expected integer, found number"},
        {R"({"level":3000000000})", "level: 3000000000 is out of range"},
        {R"({"level":null})", "level: expected integer, found null"},
        {R"({"rating":"high"})", "rating: expected number, found string"},
        {R"({"rating":1e300})", "rating: 1e+300 is out of range"},
        {R"({"diet":"Fish"})", "diet: expected integer, found string"},
        {R"({"counts":{}})", "counts: expected array, found object"},
        {R"({"stock":[]})", "stock: expected object, found array"},
        {R"({"featured":[]})", "featured: expected object, found array"},
        {R"({"featured":{"animals":true}})", "featured.animals: expected integer, found bool"},
        {R"({"pens":[{"name":"A"},{"name":5}]})", "pens[1].name: expected string, found integer",
         [](ZooRecord& zoo) { zoo.pens = {{"A", 0}, {"", 0}}; }},
        {R"({"stock":{"seeds":"x"}})", "stock[\"seeds\"]: expected integer, found string",
         [](ZooRecord& zoo) { zoo.stock = {{"seeds", 0}}; }},
    };
    for (const BadFieldCase& c : cases) {
        std::string text(c.json);
        // Index 1 is just behind the opening brace: {"title":7} becomes {"cash":2.5,"title":7}.
        // The inserted comma needs a field after it, so a case cannot be an empty object.
        text.insert(1, R"("cash":2.5,)");
        ZooRecord read;
        JsonProblems problems;
        EXPECT_FALSE(FromJsonValue(Parsed(text), read, &problems)) << c.json;
        EXPECT_EQ(problems, JsonProblems{c.problem}) << c.json;
        EXPECT_EQ(read.cash, 2.5) << c.json;
        ZooRecord expected;
        expected.cash = 2.5;
        // A bad part inside a container costs only that part: pens still gets two elements, the
        // second with an empty name, and stock still gets the key "seeds" with 0.
        if (c.alsoRead) c.alsoRead(expected);
        EXPECT_EQ(read, expected) << c.json;
    }
}

TEST(JsonRecordRead, UnreadableElementsBecomeDefaultsInPlace)
{
    // The 9 must be gone afterwards: reading replaces the old contents, and four inputs give four
    // elements, so later elements keep their index.
    std::vector<int> counts{9};
    JsonProblems problems;
    EXPECT_FALSE(FromJsonValue(Parsed(R"([1,"x",3,false])"), counts, &problems));
    EXPECT_EQ(counts, (std::vector<int>{1, 0, 3, 0}));
    EXPECT_EQ(problems, (JsonProblems{"[1]: expected integer, found string", "[3]: expected integer, found bool"}));
}

TEST(JsonRecordRead, DoubleFieldTakesAnInteger)
{
    ZooRecord read;
    EXPECT_TRUE(FromJsonValue(Parsed(R"({"cash":5,"rating":2})"), read));
    EXPECT_EQ(read.cash, 5.0);
    EXPECT_EQ(read.rating, 2.0f);
}

TEST(JsonRecordRead, IntegerRangesFollowTheFieldType)
{
    std::int64_t wide = 0;
    // 2 to the power of 40 is 1099511627776, which needs more than 32 bits.
    EXPECT_TRUE(FromJsonValue(JsonValue(std::int64_t{1} << 40), wide));
    EXPECT_EQ(wide, std::int64_t{1} << 40);

    unsigned small = 7;
    JsonProblems problems;
    EXPECT_FALSE(FromJsonValue(JsonValue(-1), small, &problems));
    // The refused -1 must leave the 7 alone and not wrap round to a large unsigned value.
    EXPECT_EQ(small, 7u);
    EXPECT_EQ(problems, JsonProblems{"-1 is out of range"});
}

// The engine calls these hooks around storing an object; JSON storage must do the same, also for
// a record nested in another.
struct Hooked {
    // Not visited, so it reaches the JSON only through stored.
    int value = 0;
    int stored = 0; // what is written: filled by OnBeforeSerialize
    // -1 marks a hook that has not run, since stored is 0 by default and 40 in the test.
    int restoredFrom = -1;

    void OnBeforeSerialize() { stored = value * 10; }
    void OnAfterDeserialize() { restoredFrom = stored; }
    template <typename V>
    void VisitFields(V& v)
    {
        v("stored", stored);
    }
};

struct HookedOwner {
    Hooked inner;
    template <typename V>
    void VisitFields(V& v)
    {
        v("inner", inner);
    }
};

TEST(JsonRecordHooks, RunAroundWritingAndReadingNestedRecords)
{
    HookedOwner owner;
    owner.inner.value = 4;
    const JsonValue json = ToJsonValue(owner);
    EXPECT_EQ(platform::JsonUtility::WriteCompact(json), R"({"inner":{"stored":40}})");
    EXPECT_EQ(owner.inner.stored, 0) << "a const value is not changed by writing it";

    // Here stored begins at 0, so a restoredFrom of 0 would mean the hook ran before the fields
    // were read.
    HookedOwner read;
    EXPECT_TRUE(FromJsonValue(json, read));
    EXPECT_EQ(read.inner.restoredFrom, 40) << "OnAfterDeserialize runs after the fields are read";
}

} // namespace
