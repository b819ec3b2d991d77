// Page switches in the showcase scene, driven through the zoo executable: the states each page
// goes through and its show and hide events, in order.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/RunProcess.h"

namespace {

using testing_support::ProcessResult;
using testing_support::RunProcess;
using testing_support::ZooExecutable;

// Gives each test a scenario directory of its own. The name joins the process id with the test's
// name, so tests that run in parallel processes never write over each other's scenario.txt.
class PageScenario : public ::testing::Test {
protected:
    void SetUp() override
    {
        _dir = std::filesystem::temp_directory_path() /
               ("zoo-pages-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was killed skips TearDown, and process ids come round again, so an old
        // directory may still be here. remove_all on a path that doesn't exist is no error.
        std::filesystem::remove_all(_dir);
        std::filesystem::create_directories(_dir);
    }
    void TearDown() override { std::filesystem::remove_all(_dir); }

    // Runs the text as a scenario to its end and returns the exit code with the captured output. A
    // second call in the same test overwrites the first one's file.
    ProcessResult Scenario(const std::string& text)
    {
        const auto path = _dir / "scenario.txt";
        // The stream is a temporary: it is flushed and closed at the semicolon, before the child
        // process opens the file.
        std::ofstream(path) << text;
        return RunProcess(ZooExecutable(), {"--headless", "--scenario", path.string()});
    }

    // The showcase's page lines ("PageA shown", ...) in the order they were logged.
    static std::vector<std::string> PageEvents(const std::string& log)
    {
        // The marker may stand anywhere in a line, so a prefix before it does no harm. Only the
        // text after it is kept: a line ending in "Showcase -> PageA hidden" gives "PageA hidden".
        const std::string marker = "Showcase -> ";
        std::vector<std::string> events;
        std::istringstream in(log);
        for (std::string line; std::getline(in, line);) {
            const size_t at = line.find(marker);
            if (at != std::string::npos) events.push_back(line.substr(at + marker.size()));
        }
        return events;
    }

    std::filesystem::path _dir;
};

// Pins the timing of one switch. PageA is still hiding 0.25 s after the first frame and hidden by
// 0.6 s (0.25 + 0.35), and PageB must stay hidden and inactive until then. A change to the length
// of the hide has to keep within these two limits.
TEST_F(PageScenario, NextButton_HidesPageAThenShowsPageB)
{
    // The compiler joins these literals into one string, so each needs its own \n or two commands
    // run together. The tap on BackButton comes while PageB is showing. The states after the last
    // wait prove it was dropped and not kept for later: PageB ends up shown and PageA stays
    // hidden.
    const ProcessResult result = Scenario("load Showcase\n"
                                          "expect page Canvas/PageA Shown\n"
                                          "expect page Canvas/PageB Hidden\n"
                                          "expect active Canvas/PageB false\n"
                                          "tap Canvas/PageA/NextButton\n"
                                          "frames 1\n"
                                          "expect page Canvas/PageA Hiding\n"
                                          "expect page Canvas/PageB Hidden\n"
                                          "wait 0.25\n"
                                          "expect page Canvas/PageA Hiding\n"
                                          "expect nolog \"Showcase -> PageA hidden\"\n"
                                          "wait 0.35\n"
                                          "expect page Canvas/PageA Hidden\n"
                                          "expect active Canvas/PageA false\n"
                                          "expect log \"Showcase -> PageA hidden\"\n"
                                          "expect page Canvas/PageB Showing\n"
                                          "expect active Canvas/PageB true\n"
                                          "# B is untouchable until it is shown\n"
                                          "tap Canvas/PageB/BackButton\n"
                                          "frames 1\n"
                                          "expect page Canvas/PageB Showing\n"
                                          "expect nolog \"Showcase -> PageB shown\"\n"
                                          "wait 1\n"
                                          "expect page Canvas/PageB Shown\n"
                                          "expect page Canvas/PageA Hidden\n"
                                          "expect log \"Showcase -> PageB shown\"\n");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // The whole list is compared, so an extra, missing or swapped event fails. It starts with
    // "PageA hidden": the page that is up when the scene loads must not log a shown event.
    EXPECT_EQ(PageEvents(result.err), (std::vector<std::string>{"PageA hidden", "PageB shown"}));
}

// Three switches: A to B, B to A, and A to B again. The middle one is also checked halfway, since
// it runs the other way round, and the last one proves that a page that came back can be left
// again.
TEST_F(PageScenario, BackAndForth_EachSwitchHidesBeforeItShows)
{
    const ProcessResult result = Scenario("load Showcase\n"
                                          "tap Canvas/PageA/NextButton\n"
                                          "wait 2\n"
                                          "expect page Canvas/PageA Hidden\n"
                                          "expect page Canvas/PageB Shown\n"
                                          "tap Canvas/PageB/BackButton\n"
                                          "frames 1\n"
                                          "expect page Canvas/PageB Hiding\n"
                                          "expect page Canvas/PageA Hidden\n"
                                          "wait 0.6\n"
                                          "expect page Canvas/PageB Hidden\n"
                                          "expect page Canvas/PageA Showing\n"
                                          "wait 1\n"
                                          "expect page Canvas/PageA Shown\n"
                                          "expect active Canvas/PageB false\n"
                                          "tap Canvas/PageA/NextButton\n"
                                          "wait 2\n"
                                          "expect page Canvas/PageA Hidden\n"
                                          "expect page Canvas/PageB Shown\n");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // Two events for each of the three switches, the hidden one before the shown one, six in all.
    EXPECT_EQ(PageEvents(result.err), (std::vector<std::string>{"PageA hidden", "PageB shown", "PageB hidden",
                                                                "PageA shown", "PageA hidden", "PageB shown"}));
}

} // namespace
