// The `expect page` scenario command, run through the engine.
#include <sstream>

#include "PageFixture.h"
#include "pages/PageCommands.h"
#include "scenario/Scenario.h"

namespace Orvella::testing {
namespace {

// Gives every script the same three objects: Open is at rest, Closing has begun its hide before
// the script starts, and Plain carries no page.
class PageCommands : public PageTest {
protected:
    PageCommands()
    {
        platform::AddCoreCommands(_commands);
        AddPageCommands(_commands);
        MakePage("Open", true);
        MakePage("Closing", true)->StartHiding();
        world.CreateObject("Plain");
    }

    // Runs the script; returns the exit status and keeps the failure text.
    int Run(const std::string& text)
    {
        const platform::ScenarioScript script = platform::ParseScenario(text, _commands);
        std::ostringstream out, err;
        platform::ScenarioContext context(engine, out);
        const int status = platform::RunScenario(script, context, err);
        failure = err.str();
        return status;
    }

    // Holds the text of the latest run only. A script that fails to parse throws before this is
    // set, so the earlier text stays.
    std::string failure;

private:
    platform::ScenarioCommands _commands;
};

// Closing needs 0.5 s to hide, so the wait of 1 takes it from Hiding to Hidden between the two
// checks.
TEST_F(PageCommands, ExpectPage_HoldsForTheStatusTheObjectsPageIsIn)
{
    EXPECT_EQ(Run("expect page Open Shown\n"
                  "expect page Closing Hiding\n"
                  "wait 1\n"
                  "expect page Closing Hidden\n"),
              0)
        << failure;
}

// The cases share one engine and none of them waits, so Closing is still hiding when its turn
// comes.
TEST_F(PageCommands, ExpectPage_FailsWithWhatItFound)
{
    struct Case {
        const char* script;
        const char* actual;
    };
    const Case cases[] = {
        {"expect page Open Hidden\n", "actual: Shown"},
        {"expect page Closing Showing\n", "actual: Hiding"},
        {"expect page Plain Shown\n", "actual: no page"},
        {"expect page Nothing Shown\n", "actual: no such object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        EXPECT_EQ(Run(c.script), 1);
        EXPECT_NE(failure.find(c.actual), std::string::npos) << failure;
    }
}

// The words are checked while parsing, so Run throws instead of returning 1. The last script shows
// that a status is matched with its capital letter.
TEST_F(PageCommands, ExpectPage_AnUnknownStatusOrMissingWordIsAParseError)
{
    for (const char* script : {"expect page Open Open\n", "expect page Open\n", "expect page Open shown\n"}) {
        EXPECT_THROW(Run(script), platform::ScenarioParseError) << script;
    }
}

} // namespace
} // namespace Orvella::testing
