// The files a run of the zoo executable writes for --report and --commit-log, and --progress:
// the commit log's every line is in the store after the run, and readable while the game still
// runs (a run killed with SIGKILL keeps what it logged); a stop signal ends a scenario with its
// report written; a path that cannot be written is one error and status 2.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "files/ReadFile.h"
#include "game/report/ReportData.h"
#include "log/Log.h"
#include "prefs/PrefsStore.h"
#include "support/RunProcess.h"
#include "support/TutorialDone.h"

namespace {

using testing_support::ProcessResult;
using testing_support::RunProcess;
using testing_support::ZooExecutable;

// The pile brings 135 and the enclosure costs 100, so a run of these steps ends with 35. The tests
// below count on those totals.
constexpr const char* kBuyEnclosure = "load Game\nframes 2\nwalk Level/Reception/CashPile\nwalk Level/Zones/BuyingZone_1\nwait 2\n";

// One entry of the log, in one of two kinds; the fields of the other kind keep their defaults.
struct CommitLine {
    long long frame = 0;
    std::string what;  // "money" or "bought"
    int money = 0;     // for money
    std::string zone;  // for bought
    std::string key;   // for bought
};

// The log's entries; a line that is not one fails the test.
std::vector<CommitLine> ReadCommitLog(const std::filesystem::path& file)
{
    std::vector<CommitLine> lines;
    // A file that does not exist yet gives an empty list and no failure, which lets WaitForLogLine
    // start polling before the game has made the log.
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        if (line.starts_with("#")) continue;
        std::istringstream words(line);
        CommitLine entry;
        std::string frameWord, keyWord;
        // The two forms are "frame 40 money 135" and "frame 52 bought ZONE key KEY"; the third
        // word decides what is read next.
        words >> frameWord >> entry.frame >> entry.what;
        if (entry.what == "money") words >> entry.money;
        if (entry.what == "bought") words >> entry.zone >> keyWord >> entry.key;
        // A missing word or a number that does not parse sets the stream's fail state, and an
        // unknown kind leaves keyWord empty, so each of them fails here. The log is also read
        // while the game writes it, so it has to grow by whole lines.
        EXPECT_TRUE(frameWord == "frame" && !words.fail() && (entry.what == "money" || keyWord == "key")) << "a bad line: " << line;
        lines.push_back(entry);
    }
    return lines;
}

// Gives each test a folder of its own for the scripts, the game's data and the files it writes, as
// the game runs as a separate process and can be judged only by its exit, its output and what it
// leaves on disk.
class RunFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test programs running side by side apart, and the test's name does
        // the same for tests within one program.
        _dir = std::filesystem::temp_directory_path() /
               ("zoo-run-files-" + std::to_string(getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run that never reached TearDown may have left under the same
        // name; a folder that is not there is no error.
        std::filesystem::remove_all(_dir);
        std::filesystem::create_directories(_dir);
    }
    void TearDown() override { std::filesystem::remove_all(_dir); }

    std::string Script(const std::string& text)
    {
        // The counter gives script-1.txt, script-2.txt and so on, so a second script in one test
        // does not overwrite the first.
        const auto path = _dir / ("script-" + std::to_string(++_scripts) + ".txt");
        // The temporary stream closes at the end of this statement, so the text is in the file
        // before a process is given its path.
        std::ofstream(path) << text;
        return path.string();
    }
    std::string Data() const { return (_dir / "data").string(); }
    std::string CommitLogFile() const { return (_dir / "commits.log").string(); }

    // Every logged value is what the store file holds now: the last money total, each zone paid.
    void ExpectLogInStore(const std::vector<CommitLine>& lines)
    {
        // The store is built on this log, so the log is declared first and destroyed last.
        platform::Log log;
        platform::PrefsStore store(log);
        ASSERT_TRUE(store.OpenFile(_dir / "data" / "prefs.sqlite"));
        // Empty until a money line is seen, so a log without one fails below and is not compared
        // as a total of 0.
        std::optional<int> lastMoney;
        long long lastFrame = 0;
        for (const CommitLine& line : lines) {
            // Several lines may carry the same frame, for example a payment and the purchase it
            // completes, so equal numbers pass and only a step back fails.
            EXPECT_GE(line.frame, lastFrame) << "in frame order";
            lastFrame = line.frame;
            if (line.what == "money") lastMoney = line.money;
            if (line.what == "bought") {
                EXPECT_TRUE(store.HasKey(line.key)) << line.key;
                // The key holds what is still to be paid, so a bought zone stands at 0 or below.
                // The default of 1 makes a missing key fail here as well.
                EXPECT_LE(store.GetInt(line.key, 1), 0) << line.zone << " is logged as paid";
            }
        }
        ASSERT_TRUE(lastMoney) << "no money line";
        // This works in both directions: a logged total that was not stored fails, and so does a
        // later stored total that was not logged.
        EXPECT_EQ(store.GetInt("Money", -1), *lastMoney);
    }

    // Waits until the commit log holds a line of `what` ("money" or "bought"), with `money` for
    // a money line when given.
    bool WaitForLogLine(const std::string& what, std::optional<int> money = std::nullopt)
    {
        // The steady clock is not moved by changes to the system time, so the wait stays at a
        // minute.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < deadline) {
            // The whole log is read again on each round, so a line that came before the wait began
            // is found too.
            for (const CommitLine& line : ReadCommitLog(CommitLogFile())) {
                if (line.what == what && (!money || line.money == *money)) return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        // Running out of time is reported and not asserted, so the caller has to check the result.
        return false;
    }

    std::filesystem::path _dir;

private:
    int _scripts = 0;
};

TEST_F(RunFiles, CommitLog_EveryMoneyTotalAndPurchase_IsInTheStoreAfterTheRun)
{
    // RunProcess returns once the game has ended, so the log and the store are both final when
    // they are read.
    const ProcessResult result =
        RunProcess(ZooExecutable(), {"--headless", "--data-dir", Data(), "--commit-log", CommitLogFile(), "--scenario",
                                     Script(std::string(testing_support::kTutorialDone) + kBuyEnclosure)});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::vector<CommitLine> lines = ReadCommitLog(CommitLogFile());
    ExpectLogInStore(lines);
    std::vector<int> money;
    int bought = 0;
    for (const CommitLine& line : lines) {
        if (line.what == "money") money.push_back(line.money);
        if (line.what == "bought") {
            ++bought;
            EXPECT_EQ(line.zone, "Level/Zones/BuyingZone_1");
            EXPECT_EQ(line.key, "BuyingZone_1_currentCost");
        }
    }
    EXPECT_EQ(bought, 1);
    // Three is the least that shows the price leaving in portions: the total before, at least one
    // in between, and the total after. A single payment would give only 135 and 35.
    ASSERT_GE(money.size(), 3u) << "the pile's 135, the portions, the 35 left";
    EXPECT_EQ(money.front(), 135);
    EXPECT_EQ(money.back(), 35);
    for (size_t i = 1; i < money.size(); ++i) EXPECT_NE(money[i], money[i - 1]) << "a total is logged when it changes";
}

TEST_F(RunFiles, CommitLog_IsReadableWhileTheGameRuns_AndWhatItLoggedIsInTheStoreAfterSIGKILL)
{
    // The hour's wait at the end keeps the game running, so the signal meets a live process and
    // not one that has finished by itself.
    testing_support::RunningProcess zoo(
        ZooExecutable(), {"--headless", "--data-dir", Data(), "--commit-log", CommitLogFile(), "--scenario",
                          Script(std::string(testing_support::kTutorialDone) + kBuyEnclosure + "wait 3600\n")});
    ASSERT_TRUE(WaitForLogLine("bought")) << "the purchase is in the log while the game runs";
    // Leaves the game running a little after the purchase appears, so the kill does not come right
    // at that line.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    zoo.Signal(SIGKILL);
    const ProcessResult result = zoo.Wait(std::chrono::seconds(30));
    // Ending by this very signal shows that the game did not exit first, which would have given it
    // a normal shutdown to store its values in.
    ASSERT_EQ(result.signal, SIGKILL) << "it was still running: " << result.err;
    ExpectLogInStore(ReadCommitLog(CommitLogFile()));
}

TEST_F(RunFiles, AStopSignal_EndsAScenarioAfterItsStep_WithTheReportWritten)
{
    const std::filesystem::path report = _dir / "run.json";
    // 777 is a total the purchase itself does not produce on the way from 135 to 35, so seeing it
    // in the log means the script has got past the step that sets it.
    testing_support::RunningProcess zoo(
        ZooExecutable(), {"--headless", "--data-dir", Data(), "--commit-log", CommitLogFile(), "--report", report.string(),
                          "--scenario", Script(std::string(testing_support::kTutorialDone) + kBuyEnclosure +
                                               "prefs set int Money 777\nwait 3600\n")});
    // The marker total is committed in the first frame of the long wait.
    ASSERT_TRUE(WaitForLogLine("money", 777));
    // Unlike the SIGKILL above, this signal can be handled, and the test depends on that: the game
    // has to end its step and write its files.
    zoo.Signal(SIGTERM);
    const ProcessResult result = zoo.Wait(std::chrono::seconds(60));
    // A signal of 0 together with an exit code means the process left by itself and was not ended
    // by the signal.
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.exitCode, 1) << "the checks after the stop never ran";
    // The message has to follow the text of the step that was cut short, so the reader learns
    // where the scenario stopped.
    EXPECT_NE(result.err.find("wait 3600\n  stopped: a stop signal came"), std::string::npos) << result.err;

    const platform::FileRead file = platform::ReadFile(report, 1u << 26);
    ASSERT_TRUE(file.ok) << file.error;
    std::string error;
    const std::optional<Game::ReportData> read = Game::ReportFromJson(file.text, error);
    ASSERT_TRUE(read) << error;
    EXPECT_GT(read->timeline.size(), 2u);
    ASSERT_EQ(read->purchases.size(), 1u);
    EXPECT_EQ(read->purchases[0].zone, "Level/Zones/BuyingZone_1");
    EXPECT_TRUE(std::filesystem::exists(_dir / "run.svg"));
}

TEST_F(RunFiles, TheBalanceRun_BuysNineZonesInItsOrder_AndItsReportListsThemWithTheirPrices)
{
    const std::filesystem::path report = _dir / "balance.json";
    const ProcessResult result = RunProcess(
        ZooExecutable(), {"--headless", "--report", report.string(), "--scenario",
                          (std::filesystem::path(ZOO_SOURCE_DIR) / "tests/app/cli/scenarios/balance-run.scenario").string()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const platform::FileRead file = platform::ReadFile(report, 1u << 26);
    ASSERT_TRUE(file.ok) << file.error;
    std::string error;
    const std::optional<Game::ReportData> read = Game::ReportFromJson(file.text, error);
    ASSERT_TRUE(read) << error;
    // The order is that of buying and not of the zone numbers: BuyingZone_4 and an upgrade come
    // before BuyingZone_3. A change to the scenario's route or to a price has to be repeated here.
    const std::vector<std::pair<std::string, int>> expected = {
        {"Level/Zones/BuyingZone_1", 100}, {"Level/Zones/BuyingZone_2", 30}, {"Level/Zones/BuyingZone_4", 200},
        {"Level/Zones/UpgradeZone_3", 250}, {"Level/Zones/BuyingZone_3", 150}, {"Level/Zones/BuyingZone_5", 200},
        {"Level/Zones/EnclosureUpgrades/UpgradeZone_1", 200}, {"Level/Zones/CleanerUpgrades/UpgradeZone_4", 300},
        {"Level/Zones/PorterUpgrades/UpgradeZone_6", 300}};
    // Stops the test on a different count, as the loop below indexes both lists by the same
    // number.
    ASSERT_EQ(read->purchases.size(), expected.size());
    double last = 0;
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(read->purchases[i].zone, expected[i].first);
        EXPECT_EQ(read->purchases[i].price, expected[i].second);
        // Strictly later, starting from 0, so no two purchases may share a time and none may stand
        // at the start of the run.
        EXPECT_GT(read->purchases[i].time, last);
        last = read->purchases[i].time;
    }
    ASSERT_FALSE(read->timeline.empty());
    EXPECT_GT(read->timeline.back().time, last);
    EXPECT_EQ(read->timeline.front().stars, 0);
    // The sum is 23; the four upgrade zones in the list add nothing to it.
    EXPECT_EQ(read->timeline.back().stars, 6 + 4 + 4 + 5 + 4) << "the five buying zones' stars; upgrades give none";
}

TEST_F(RunFiles, APathThatCannotBeWritten_IsOneErrorNamingIt_Exit2)
{
    std::filesystem::create_directories(_dir / "folder");
    // This is valid JSON with a value of the wrong type, so the failure comes from the report's
    // content and not from reading or parsing the file.
    std::ofstream(_dir / "not-a-report.json") << "{\"timeline\": 3}";
    // The folder "missing" is never made, so a file inside it can be neither written nor read.
    const std::string missing = (_dir / "missing" / "file").string();
    const std::string frames = "--frames";
    struct Case {
        std::vector<std::string> arguments;
        std::string error;
    };
    // Each case pairs a command line with a piece of the error it must give. The commit log
    // appears twice, with a data folder to reach the check of its path and without one to reach
    // the check for the missing option.
    const std::vector<Case> cases = {
        {{"--headless", frames, "2", "--report", missing}, "--report " + missing + " cannot be written: the folder"},
        {{"--headless", frames, "2", "--report", (_dir / "folder").string()}, "cannot be written: it is a folder"},
        {{"--headless", frames, "2", "--report", (_dir / "run.svg").string()}, "the plot takes the name with .svg"},
        {{"--headless", frames, "2", "--data-dir", Data(), "--commit-log", missing}, "--commit-log " + missing + " cannot be written"},
        {{"--headless", frames, "2", "--commit-log", CommitLogFile()}, "--commit-log needs --data-dir"},
        {{"--headless", "--scenario", Script("frames 2\n"), "--report", missing}, "--report " + missing},
        {{"plot", missing, (_dir / "out.svg").string()}, "can't read the report " + missing},
        {{"plot", (_dir / "not-a-report.json").string(), (_dir / "out.svg").string()}, "is no report: \"timeline\" is not an array"},
        {{"plot", (_dir / "folder").string(), (_dir / "out.svg").string()}, "can't read the report"},
        {{"plot", (_dir / "not-a-report.json").string()}, "usage: zoo plot REPORT OUT.svg"},
    };
    for (const Case& c : cases) {
        const ProcessResult result = RunProcess(ZooExecutable(), c.arguments);
        // Adds the last argument to a failure message, which helps to tell the cases apart.
        SCOPED_TRACE(c.arguments.back());
        EXPECT_EQ(result.exitCode, 2) << result.err;
        EXPECT_NE(result.err.find(c.error), std::string::npos) << result.err;
        // The first and the last "zoo:" are at the same place only if the prefix occurs no more
        // than once, so a second error line would fail here.
        EXPECT_EQ(result.err.find("zoo:"), result.err.rfind("zoo:")) << "one error: " << result.err;
    }
    // The plot commands that failed must not leave an output file behind.
    EXPECT_FALSE(std::filesystem::exists(_dir / "out.svg"));
}

TEST_F(RunFiles, Progress_ALineEveryGameMinuteOnStandardError_OnlyWhenAsked)
{
    // In 125 game seconds a minute is completed at 60 and at 120, so two lines are due; the third
    // would need 180.
    const std::vector<std::string> run = {"--headless", "--scene", "Game", "--seconds", "125", "--log-level", "error"};
    std::vector<std::string> asked = run;
    // Both runs share the other arguments, so the lines can be put down to this one option.
    asked.push_back("--progress");
    const ProcessResult shown = RunProcess(ZooExecutable(), asked);
    ASSERT_EQ(shown.exitCode, 0) << shown.err;
    EXPECT_NE(shown.err.find("zoo: 1 game minutes: money "), std::string::npos) << shown.err;
    EXPECT_NE(shown.err.find("zoo: 2 game minutes: money "), std::string::npos) << shown.err;
    EXPECT_EQ(shown.err.find("zoo: 3 game minutes"), std::string::npos) << shown.err;
    // Progress goes to standard error alone, so a caller reading the standard output does not find
    // it mixed in.
    EXPECT_EQ(shown.out.find("game minutes"), std::string::npos) << "the output is the run's own";

    const ProcessResult quiet = RunProcess(ZooExecutable(), run);
    ASSERT_EQ(quiet.exitCode, 0) << quiet.err;
    EXPECT_EQ(quiet.err.find("game minutes"), std::string::npos) << "standard error is no terminal here";
}

} // namespace
