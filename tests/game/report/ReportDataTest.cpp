// The report file: what a run writes reads back the same, and a file that is no report is told
// apart, naming the entry and the member that is wrong.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/report/ReportData.h"

namespace Game {
namespace {

// A small report is turned into JSON text and back and must compare equal, and broken texts must
// be refused with a message that says where. Both directions are plain functions: the writer
// returns text, and the reader returns an empty optional and fills the error string when it
// refuses.
ReportData SampleReport()
{
    ReportData report;
    report.timeline = {{1.0, 135, 0, 1, 0, 2}, {2.0, 35, 6, 2, 1, 3}};
    // 1.55 has no exact binary form, so equality after reading needs enough digits in the text.
    report.purchases = {{1.55, "Level/Zones/BuyingZone_1", 100}};
    // The quotes and the line break have to be escaped; a raw line break would also split the
    // entry over two lines.
    report.stuck = {{2.0, "Level/Reception", "no visitor in a \"minute\"\nat all"}};
    return report;
}

TEST(ReportData, WrittenAndReadBack_IsTheSameReport_OneEntryALine)
{
    const ReportData report = SampleReport();
    const std::string text = ReportToJson(report);
    std::string error;
    const std::optional<ReportData> read = ReportFromJson(text, error);
    // Stops here on a refusal, since an empty optional must not be dereferenced below.
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(*read, report);
    // The line breaks at both ends prove that the entry fills its line, and the missing comma that
    // it is the last one.
    EXPECT_NE(text.find("\n    {\"time\":2.0,\"money\":35,\"stars\":6,\"zooLevel\":2,\"visitorsServed\":1,\"visitorsWaiting\":3}\n"),
              std::string::npos)
        << text;

    const std::string empty = ReportToJson({});
    EXPECT_EQ(empty, "{\n  \"timeline\": [],\n  \"purchases\": [],\n  \"stuck\": []\n}\n");
    const std::optional<ReportData> none = ReportFromJson(empty, error);
    ASSERT_TRUE(none) << error;
    EXPECT_EQ(*none, ReportData{});
}

TEST(ReportData, ATextThatIsNoReport_IsRefused_SayingWhere)
{
    struct Case {
        std::string text;
        // Only a part of the message; entries count from 1.
        std::string error;
    };
    // A missing member and one of the wrong kind give different messages. 99999999999 is whole but
    // beyond 2147483647, and is refused like 1.5 instead of being cut down.
    const std::vector<Case> cases = {
        {"{\"timeline\": [", "at line 1"},
        {"[]", "not a JSON object"},
        {"{\"purchases\": [], \"stuck\": []}", "there is no \"timeline\""},
        {"{\"timeline\": {}, \"purchases\": [], \"stuck\": []}", "\"timeline\" is not an array"},
        {"{\"timeline\": [3], \"purchases\": [], \"stuck\": []}", "timeline entry 1 is not an object"},
        {"{\"timeline\": [{\"time\": 1, \"money\": 1.5, \"stars\": 0, \"zooLevel\": 1, \"visitorsServed\": 0, "
         "\"visitorsWaiting\": 0}], \"purchases\": [], \"stuck\": []}",
         "timeline entry 1: \"money\" is not a whole number"},
        {"{\"timeline\": [], \"purchases\": [{\"time\": 1, \"zone\": \"Z\"}], \"stuck\": []}", "purchases entry 1 has no \"price\""},
        {"{\"timeline\": [], \"purchases\": [{\"time\": \"soon\", \"zone\": \"Z\", \"price\": 1}], \"stuck\": []}",
         "purchases entry 1: \"time\" is not a number"},
        {"{\"timeline\": [], \"purchases\": [], \"stuck\": [{\"time\": 1, \"where\": 2, \"why\": \"\"}]}",
         "stuck entry 1: \"where\" is not a string"},
        {"{\"timeline\": [{\"time\": 1, \"money\": 99999999999, \"stars\": 0, \"zooLevel\": 1, \"visitorsServed\": 0, "
         "\"visitorsWaiting\": 0}], \"purchases\": [], \"stuck\": []}",
         "\"money\" is not a whole number"},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so an earlier message cannot satisfy the search.
        std::string error;
        EXPECT_FALSE(ReportFromJson(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << "\n  said: " << error;
    }
}

} // namespace
} // namespace Game
