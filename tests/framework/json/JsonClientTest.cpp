/*
 * Holds two JsonClient implementations to the same expectations through a parameterised suite,
 * then tests each alone where their text or their handling of bad input differs. The shared tests
 * write a value with Serialize, read it back with Deserialize and compare the two, or feed in bad
 * text and check both the value returned and the line logged. Log lines are read from the captured
 * entries of a platform::Engine, so a test that looks at them keeps one alive around the client's
 * calls.
 */
#include <limits>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestRecords.h"
#include "engine/Engine.h"
#include "framework/json/EngineJsonClient.h"
#include "framework/json/ExternalJsonClient.h"

namespace {

using Tovrin::EngineJsonClient;
using Tovrin::ExternalJsonClient;
using Tovrin::JsonClient;

// Holds a factory rather than a client, so each test gets an instance of its own. The factory is a
// plain function pointer, so a lambda in the table can't capture anything.
struct ClientCase {
    const char* name;
    std::shared_ptr<JsonClient> (*make)();
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in ClientCase's namespace.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const ClientCase& c, std::ostream* os)
{
    *os << c.name;
}

// A name here is also the test's suffix and the client's name in expected log lines, so it has to
// match what the client logs and be a valid, unique test name.
const ClientCase kClients[] = {
    {"EngineJsonClient", [] { return std::shared_ptr<JsonClient>(std::make_shared<EngineJsonClient>()); }},
    {"ExternalJsonClient", [] { return std::shared_ptr<JsonClient>(std::make_shared<ExternalJsonClient>()); }},
};

// Every test runs once per client; the engine catches the clients' log lines.
class JsonClientTest : public testing::TestWithParam<ClientCase> {
protected:
    JsonClient& Client() { return *_client; }
    std::string Line(const std::string& problem) const { return "Tovrin -> Json -> " + std::string(GetParam().name) + " -> " + problem; }

    // Declared before _client, so it is built first and destroyed last, and the client never
    // outlives it. Each test has a new fixture and so starts with a new engine.
    platform::Engine engine{platform::EngineSettings{}};

private:
    // GoogleTest sets the parameter before it constructs the fixture, so GetParam() already works
    // in a member initialiser.
    std::shared_ptr<JsonClient> _client = GetParam().make();
};

INSTANTIATE_TEST_SUITE_P(BothClients, JsonClientTest, testing::ValuesIn(kClients),
                         [](const testing::TestParamInfo<ClientCase>& info) { return std::string(info.param.name); });

TEST_P(JsonClientTest, RecordOfNumbersAndStringsComesBackEqual)
{
    // FilledZoo moves every field off its default, so a field lost in either direction makes the
    // records unequal.
    const ZooRecord zoo = FilledZoo();
    const std::string text = Client().Serialize(zoo);
    EXPECT_EQ(Client().Deserialize<ZooRecord>(text), zoo) << text;
    EXPECT_TRUE(engine.Captured().Entries().empty());
}

TEST_P(JsonClientTest, ExtremeNumbersComeBackEqual)
{
    // These need full precision and range both ways. The int64 limits below also fail if they pass
    // through a double, which can't hold 9223372036854775807 exactly.
    const std::vector<double> doubles{0.1, -0.0, 1e-300, std::numeric_limits<double>::max(), std::numeric_limits<double>::denorm_min(), 3.0};
    EXPECT_EQ(Client().Deserialize<std::vector<double>>(Client().Serialize(doubles)), doubles);
    const std::vector<std::int64_t> integers{std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(), 0};
    EXPECT_EQ(Client().Deserialize<std::vector<std::int64_t>>(Client().Serialize(integers)), integers);
}

TEST_P(JsonClientTest, PlainValuesComeBackEqual)
{
    EXPECT_EQ(Client().Deserialize<int>(Client().Serialize(42)), 42);
    EXPECT_EQ(Client().Deserialize<std::string>(Client().Serialize(std::string("a \"b\"\n"))), "a \"b\"\n");
    EXPECT_EQ(Client().Deserialize<bool>(Client().Serialize(true)), true);
    const std::map<std::string, Pen> pens{{"north", {"Aviary", 2}}, {"", {"", 0}}};
    // The extra parentheses keep the comma inside the map's type from splitting the macro's
    // arguments.
    EXPECT_EQ((Client().Deserialize<std::map<std::string, Pen>>(Client().Serialize(pens))), pens);
}

TEST_P(JsonClientTest, ReadsTheOtherClientsText)
{
    const ZooRecord zoo = FilledZoo();
    // The client under test is among the writers too. Member order differs between the two texts,
    // so reading can't depend on it.
    for (const ClientCase& writer : kClients) {
        EXPECT_EQ(Client().Deserialize<ZooRecord>(writer.make()->Serialize(zoo)), zoo) << writer.name;
    }
}

TEST_P(JsonClientTest, MalformedTextGivesDefaultAndAnErrorLine)
{
    // In the fifth text a complete object comes before the stray word. Its title "x" must not
    // survive: the result is the whole default record, with title "Zoo".
    for (const char* text : {"{", "{\"title\":}", "[1,]", "nonsense", "{\"title\":\"x\"} trailing", "\"unterminated"}) {
        const size_t before = engine.Captured().Entries().size();
        const ZooRecord read = Client().Deserialize<ZooRecord>(text);
        EXPECT_EQ(read, ZooRecord{}) << text;
        ASSERT_EQ(engine.Captured().Entries().size(), before + 1) << text;
        const platform::LogEntry& line = engine.Captured().Entries().back();
        EXPECT_EQ(line.level, platform::LogLevel::Error) << text;
        // rfind with position 0 can match only at the start, so this tests for a prefix.
        EXPECT_EQ(line.text.rfind(Line("Couldn't read JSON text: "), 0), 0u) << line.text;
        EXPECT_GT(line.text.size(), Line("Couldn't read JSON text: ").size()) << "the problem is named";
    }
}

TEST_P(JsonClientTest, MalformedTextIsLoggedWithItsLineAndColumn)
{
    EXPECT_EQ(Client().Deserialize<ZooRecord>("{\n  \"title\": \"x\",\n  \"level\": }\n"), ZooRecord{});
    ASSERT_EQ(engine.Captured().Entries().size(), 1u);
    const std::string& line = engine.Captured().Entries().back().text;
    EXPECT_EQ(line, Line("Couldn't read JSON text: syntax error while parsing value - unexpected '}'; "
                         "expected '[', '{', or a literal at line 3, column 12"));
}

TEST_P(JsonClientTest, EmptyTextGivesDefaultWithoutComplaint)
{
    EXPECT_EQ(Client().Deserialize<ZooRecord>(""), ZooRecord{});
    EXPECT_EQ(Client().Deserialize<int>(" \n"), 0);
    EXPECT_TRUE(engine.Captured().Entries().empty());
}

TEST_P(JsonClientTest, UnreadableFieldKeepsItsDefaultAndIsLogged)
{
    // The text is well formed, so a value of the wrong type costs just its own field: level stays
    // 1 while title is still read. Malformed text loses the whole record.
    const ZooRecord read = Client().Deserialize<ZooRecord>(R"({"title":"Kept","level":"high"})");
    EXPECT_EQ(read.title, "Kept");
    EXPECT_EQ(read.level, ZooRecord{}.level);
    EXPECT_TRUE(engine.Captured().Contains(Line("Field kept its default: level: expected integer, found string")));
}

TEST_P(JsonClientTest, NonFiniteDoubleIsWrittenAsNull)
{
    // JSON has no infinity. The null written for it reads back as 0.0 and keeps its place, so 1.5
    // stays at index 1.
    const std::vector<double> values{std::numeric_limits<double>::infinity(), 1.5};
    const std::vector<double> read = Client().Deserialize<std::vector<double>>(Client().Serialize(values));
    EXPECT_EQ(read, (std::vector<double>{0.0, 1.5}));
    EXPECT_TRUE(engine.Captured().Contains(Line("Field kept its default: [0]: expected number, found null")));
}

TEST(EngineJsonClient, WritesCompactTextInDeclaredOrder)
{
    // Declared order is the order of the calls in VisitFields. Sorting would put animals before
    // name.
    EXPECT_EQ(EngineJsonClient().Serialize(Pen{"Aviary", 3}), R"({"name":"Aviary","animals":3})");
}

// The game's stored preference values are this text: members sorted by name, the package's
// number forms.
TEST(ExternalJsonClient, WritesThePackagesDefaultTextWithMembersSortedByName)
{
    // The float 0.1f appears widened to double, hence its long digits, and the enum appears as its
    // number. The two bytes of the accented letter sit in an ordinary literal because raw strings
    // don't process escapes.
    EXPECT_EQ(ExternalJsonClient().Serialize(FilledZoo()),
              R"({"cash":0.3333333333333333,"counts":[0,-1,2147483647],"diet":7,"featured":{"animals":2,"name":"Lions"},)"
              R"("level":-3,"open":false,"pens":[{"animals":3,"name":"Aviary"},{"animals":0,"name":"Pond"}],)"
              R"("rating":0.10000000149011612,"stock":{"fish":4,"seeds":12},"tags":["","a,b","[x]"],)"
              R"("title":"Sunny \"Hills\"\n)" "\xc3\xa9" R"(","visitors":9007199254740993})");
}

TEST(EngineJsonClient, StringThatIsNotUtf8IsWrittenWithTheReplacementCharacter)
{
    platform::Engine engine{platform::EngineSettings{}};
    const EngineJsonClient client;
    // The byte ff can't occur in UTF-8. It is written as ef bf bd, the encoding of U+FFFD, so the
    // original byte is gone when the text is read back.
    const std::string text = client.Serialize(std::string("bad \xff byte"));
    EXPECT_EQ(text, "\"bad \xef\xbf\xbd byte\"");
    EXPECT_EQ(client.Deserialize<std::string>(text), "bad \xef\xbf\xbd byte");
    EXPECT_TRUE(engine.Captured().Entries().empty());
}

TEST(ExternalJsonClient, StringThatIsNotUtf8GivesEmptyTextAndAnErrorLine)
{
    platform::Engine engine{platform::EngineSettings{}};
    EXPECT_EQ(ExternalJsonClient().Serialize(std::string("bad \xff byte")), "");
    EXPECT_TRUE(engine.Captured().Contains("Tovrin -> Json -> ExternalJsonClient -> Couldn't write JSON text: "));
}

TEST(ExternalJsonClient, DeepNestingIsRefusedNotOverflowed)
{
    platform::Engine engine{platform::EngineSettings{}};
    // The brackets balance, so the text is valid JSON and only its depth of 20000 can be the
    // reason for refusing it.
    const std::string deep = std::string(20000, '[') + std::string(20000, ']');
    EXPECT_EQ(ExternalJsonClient().Deserialize<std::vector<int>>(deep), std::vector<int>{});
    EXPECT_TRUE(engine.Captured().Contains("Tovrin -> Json -> ExternalJsonClient -> Couldn't read JSON text: nesting deeper than"));
}

} // namespace
