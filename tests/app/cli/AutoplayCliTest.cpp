// `zoo --headless --autoplay`: the bot plays the shipped zoo from a fresh store, with its progress
// on the terminal, the same way for the same seed; its flags are checked like every other.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "support/RunProcess.h"

namespace {

using testing_support::ProcessResult;
using testing_support::RunProcess;
using testing_support::ZooExecutable;

// Runs the zoo executable as a child process and judges it from outside: exit status, printed text
// and the files left behind. Each test gets a folder of its own, and a run given a new name under
// it starts without earlier progress. Tests compare two runs by their text, by their closing state
// hash or by expected phrases. A run's exit status is checked before its output, so a failed start
// shows its error text first.
class AutoplayCli : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and the test's name keep test processes running at the same time out of
        // each other's folders.
        _dir = std::filesystem::temp_directory_path() /
               ("zoo-autoplay-" + std::to_string(getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids come round again, so a folder left by a killed run could carry this name;
        // its old store would spoil the fresh start.
        std::filesystem::remove_all(_dir);
        std::filesystem::create_directories(_dir);
    }
    void TearDown() override { std::filesystem::remove_all(_dir); }

    // `data` names a folder inside the test's own: two calls with the same name share a store, two
    // names give separate ones. The flags in `more` go last, after the common ones.
    ProcessResult Autoplay(const std::string& data, const std::vector<std::string>& more)
    {
        std::vector<std::string> arguments = {"--headless", "--autoplay", "--data-dir", (_dir / data).string(), "--log-level", "warning"};
        arguments.insert(arguments.end(), more.begin(), more.end());
        return RunProcess(ZooExecutable(), arguments);
    }

    std::filesystem::path _dir;
};

// What a run printed, but the wall time, which no two runs share.
std::string WithoutWallTime(const std::string& out)
{
    // The pattern takes the newline too, so "autoplay wall time 2.4 s" vanishes as a whole line.
    // Text without such a line comes back unchanged.
    return std::regex_replace(out, std::regex("autoplay wall time [0-9.]+ s\n"), "");
}

TEST_F(AutoplayCli, ThreeGameMinutes_ExitZero_WithALineAMinuteAndASummary)
{
    const ProcessResult result = Autoplay("data", {"--minutes", "3", "--seed", "5"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // The amounts are left open: each text stops after "money ", so a change of the game's balance
    // doesn't break the test.
    for (const char* line : {"autoplay 1:00 money ", "autoplay 2:00 money ", "autoplay 3:00 money "}) {
        EXPECT_NE(result.out.find(line), std::string::npos) << line << "\n" << result.out;
    }
    EXPECT_NE(result.out.find("autoplay purchase "), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("after 3.0 game minutes"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("autoplay wall time "), std::string::npos) << result.out;
    EXPECT_TRUE(std::filesystem::exists(_dir / "data" / "prefs.sqlite")) << "the run kept its progress";
}

TEST_F(AutoplayCli, TheSameSeed_PlaysTheSameRun)
{
    const ProcessResult first = Autoplay("first", {"--minutes", "1", "--seed", "9"});
    // A store of its own, or the second run would go on from the first one's progress and differ
    // despite the equal seed.
    const ProcessResult second = Autoplay("second", {"--minutes", "1", "--seed", "9"});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    ASSERT_EQ(second.exitCode, 0) << second.err;
    // Two runs that did nothing would also match, so at least one purchase is required.
    EXPECT_NE(first.out.find("autoplay purchase "), std::string::npos) << "something to compare:\n" << first.out;
    EXPECT_EQ(WithoutWallTime(first.out), WithoutWallTime(second.out));
}

// The bot's input recorded and played back without the bot ends in the same state.
TEST_F(AutoplayCli, ARecordedRun_ReplaysToTheSameStateHash)
{
    const std::string recording = (_dir / "run.jsonl").string();
    const ProcessResult played = RunProcess(
        ZooExecutable(), {"--headless", "--autoplay", "--minutes", "1", "--seed", "4", "--hash", "--record", recording,
                          "--log-level", "warning"});
    ASSERT_EQ(played.exitCode, 0) << played.err;
    // The replay gets neither --autoplay nor the seed, only the recording.
    const ProcessResult replayed = RunProcess(ZooExecutable(), {"--replay", recording, "--hash", "--log-level", "warning"});
    ASSERT_EQ(replayed.exitCode, 0) << replayed.err;
    const std::regex hashLine("state-hash [0-9a-f]{16}\n$");
    // A match also means at least 28 characters of output, which the subtraction below relies on.
    ASSERT_TRUE(std::regex_search(played.out, hashLine)) << played.out;
    // The last 28 characters are the hash line: 11 for "state-hash ", 16 hex digits and the
    // newline.
    EXPECT_EQ(played.out.substr(played.out.size() - 28), replayed.out.substr(replayed.out.size() - 28));
}

// For watching: in a window the bot plays on the virtual display until --seconds run out, then
// tells what it did; its progress is kept.
TEST_F(AutoplayCli, InAWindow_PlaysUntilTheSecondsRunOut_AndTellsWhatItDid)
{
    if (!testing_support::HaveXvfb()) GTEST_SKIP() << "no xvfb-run";
    // Without --headless, --seconds is accepted beside --autoplay; the table of bad flags below
    // has the refused pairing.
    const ProcessResult result = testing_support::RunZooInXvfb(
        {"--autoplay", "--seconds", "8", "--data-dir", (_dir / "window").string(), "--log-level", "warning"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.out.find("autoplay did not buy every zone after "), std::string::npos) << result.out;
    EXPECT_TRUE(std::filesystem::exists(_dir / "window" / "prefs.sqlite"));
}

TEST_F(AutoplayCli, BadFlags_ExitTwoSayingWhy)
{
    struct Case {
        std::vector<std::string> arguments;
        std::string error;
    };
    // Each error is looked for as a part of standard error, so an entry may hold just the telling
    // piece of the message.
    const std::vector<Case> cases = {
        {{"--headless", "--minutes", "3"}, "--minutes goes with --autoplay"},
        {{"--headless", "--autoplay", "--minutes", "0"}, "--minutes needs a number of game minutes above 0"},
        {{"--headless", "--autoplay", "--minutes", "soon"}, "--minutes needs a number"},
        {{"--headless", "--autoplay", "--frames", "10"}, "--autoplay sets its own length"},
        {{"--headless", "--autoplay", "--seconds", "10"}, "--autoplay sets its own length headless"},
        {{"--headless", "--autoplay", "--scenario", "x.scenario"}, "--autoplay doesn't go with --scenario"},
        {{"--autoplay", "--bench-frames", "10"}, "--autoplay doesn't go with --scenario or --bench-frames"},
    };
    for (const Case& c : cases) {
        // Run directly, since the fixture's helper would add --headless and --autoplay to cases
        // that must lack one of them.
        const ProcessResult result = RunProcess(ZooExecutable(), c.arguments);
        EXPECT_EQ(result.exitCode, 2) << c.arguments.back();
        EXPECT_NE(result.err.find(c.error), std::string::npos) << result.err;
    }
}

} // namespace
