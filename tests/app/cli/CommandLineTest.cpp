// The zoo executable as a whole process: flags, exit codes, scenario runs, durability.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "support/RunProcess.h"

namespace {

using testing_support::ProcessResult;
using testing_support::RunProcess;
using testing_support::ZooExecutable;

// Runs the zoo executable as a child process and judges it from outside: by exit code, ending
// signal, the two output streams and the files it leaves. Each test owns a scratch folder for its
// scripts and data. Runs within one test share stored preferences only when they are given the
// same --data-dir.
class CommandLine : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes running side by side apart, and the test name keeps
        // the tests of one process apart.
        _dir = std::filesystem::temp_directory_path() /
               ("zoo-cli-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids get reused, so a run that was killed before TearDown may have left this
        // folder behind. An old store in it would break the checks that a preference is missing.
        // Removing a path that doesn't exist is no error.
        std::filesystem::remove_all(_dir);
        std::filesystem::create_directories(_dir);
    }
    void TearDown() override { std::filesystem::remove_all(_dir); }

    std::string Script(const std::string& name, const std::string& text)
    {
        const auto path = _dir / name;
        // The unnamed stream is closed at the end of this statement, so the whole text is in the
        // file before a child process opens it. Opening truncates, so a test may reuse one name
        // for several scripts.
        std::ofstream(path) << text;
        return path.string();
    }
    ProcessResult Zoo(const std::vector<std::string>& arguments) { return RunProcess(ZooExecutable(), arguments); }
    // Only names the folder. SetUp makes just its parent, so the executable has to create this one
    // itself.
    std::string DataDir() const { return (_dir / "data").string(); }

    std::filesystem::path _dir;
};

struct FlagCase {
    std::vector<std::string> arguments;
    int exitCode;
    std::string errorText; // part of standard error, empty for none expected
};

TEST_F(CommandLine, Flags_BadOrIncompleteFlagsPrintUsageAndExit2_GoodRunsExit0)
{
    // One row is one run. The two NoSuchScene rows repeat the same arguments to look for two parts
    // of one message. For the length that would wrap: at 60 frames a second, 1.6e17 seconds are
    // 9.6e18 frames, above the 9.22e18 a signed 64-bit count can hold.
    const std::vector<FlagCase> cases = {
        {{"--bogus"}, 2, "unknown option '--bogus'"},
        {{"--headless"}, 2, "needs a run length"},
        {{"--headless", "--frames", "ten"}, 2, "--frames needs a whole number"},
        {{"--headless", "--frames", "-1"}, 2, "--frames needs a whole number"},
        {{"--headless", "--seconds", "nan"}, 2, "--seconds needs a number"},
        {{"--headless", "--seconds", "1.6e17"}, 2, "--seconds 1.6e17 is too long"}, // its frame count would wrap
        {{"--headless", "--frames"}, 2, "--frames needs"},
        {{"--headless", "--log-level", "loud", "--frames", "1"}, 2, "--log-level needs"},
        {{"--headless", "--scene", "Empty", "--scenario", "x.txt"}, 2, "don't go together"},
        {{"--headless", "--scene", "NoSuchScene", "--frames", "1"}, 2, "NoSuchScene"},
        {{"--headless", "--scene", "NoSuchScene", "--frames", "1"}, 2, "Sandbox"}, // the names to pick from
        {{"--headless", "--frames", "1", "--frames", "2"}, 2, "--frames is given twice"},
        {{"--headless", "--seed=1", "--frames", "1", "--seed", "2"}, 2, "--seed is given twice"},
        {{"--headless", "--headless", "--frames", "1"}, 2, "--headless is given twice"},
        {{"--headless", "--frames", "1", "--assets-dir", "/nonexistent/zoo-assets"}, 2, "--assets-dir /nonexistent/zoo-assets is not a folder"},
        {{"--headless", "--frames", "1", "--size", "1280"}, 2, "--size needs WIDTHxHEIGHT"},
        {{"--headless", "--frames", "1", "--size", "8x8"}, 2, "--size needs WIDTHxHEIGHT"},
        {{"--headless", "--frames", "1", "--size", "640x-480"}, 2, "--size needs WIDTHxHEIGHT"},
        {{"--headless", "--screenshot", "a.png", "--seconds", "1"}, 2, "--screenshot needs --frames"},
        {{"--headless", "--bench-frames", "0"}, 2, "--bench-frames needs"},
        {{"--headless", "--bench-frames", "5", "--frames", "5"}, 2, "--bench-frames sets its own length"},
        {{"--headless", "--fullscreen", "--frames", "1"}, 2, "--fullscreen needs a window"},
        {{"--headless", "--frames", "1", "--report"}, 2, "--report needs a file name"},
        {{"--headless", "--frames", "1", "--report=a.json", "--report", "b.json"}, 2, "--report is given twice"},
        {{"--headless", "--frames", "1", "--commit-log="}, 2, "--commit-log needs a file name"},
        {{"--headless", "--frames", "1", "--progress=yes"}, 2, "unknown option '--progress=yes'"},
        {{"--headless", "--frames", "30"}, 0, ""},
        {{"--headless", "--frames", "2", "--size", "640x480"}, 0, ""},
        {{"--headless", "--scene", "Empty", "--seconds", "0.5", "--seed", "7"}, 0, ""},
        {{"--headless", "--frames=3", "--log-level=error"}, 0, ""},
    };
    for (const FlagCase& c : cases) {
        std::string line;
        for (const auto& a : c.arguments) line += a + " ";
        // Every row fails at the same source lines, so the joined arguments are what tells which
        // row it was.
        SCOPED_TRACE(line);
        const ProcessResult result = Zoo(c.arguments);
        EXPECT_EQ(result.exitCode, c.exitCode) << result.err;
        // An empty text skips both searches, so the good runs are judged by their exit code alone
        // and may still write to standard error.
        if (!c.errorText.empty()) {
            EXPECT_NE(result.err.find(c.errorText), std::string::npos) << result.err;
            EXPECT_NE(result.err.find("usage: zoo"), std::string::npos);
        }
    }
}

TEST_F(CommandLine, HelpAndVersion_PrintAndExit0)
{
    const ProcessResult help = Zoo({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--scenario FILE"), std::string::npos);
    for (const char* scene : {"Boot", "Empty", "Game", "Sandbox", "Showcase"}) {
        EXPECT_NE(help.out.find(scene), std::string::npos) << scene << " missing from\n" << help.out;
    }
    EXPECT_NE(help.out.find("Esc"), std::string::npos) << "the pause menu's key";
    const ProcessResult version = Zoo({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    // Searching backwards from position 0 can only match at the very start, so this is a "starts
    // with" test: 0 on a match, npos otherwise.
    EXPECT_EQ(version.out.rfind("zoo ", 0), 0u);
}

TEST_F(CommandLine, Scenario_AllChecksHold_Exits0)
{
    // Covers both places a comment may stand, on its own line and after a command. Money is set
    // before the scene loads and read after it, so the value has to outlive the load.
    const auto script = Script("ok.txt", "# a comment line\n"
                                         "prefs set int Money 40   # before any scene\n"
                                         "load Empty\n"
                                         "expect scene Empty\n"
                                         "wait 1\n"
                                         "expect prefs int Money == 40\n");
    const ProcessResult result = Zoo({"--headless", "--scenario", script});
    EXPECT_EQ(result.exitCode, 0) << result.err;
}

TEST_F(CommandLine, Scenario_FailedCheck_Exits1WithLineTextAndActualValue)
{
    const auto script = Script("fail.txt", "prefs set int Money 40\n"
                                           "frames 1\n"
                                           "expect prefs int Money >= 50\n"
                                           "expect prefs int Money == 40\n");
    const ProcessResult result = Zoo({"--headless", "--scenario", script});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("line 3: expect prefs int Money >= 50"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("actual: int 40"), std::string::npos) << result.err;
}

TEST_F(CommandLine, Scenario_ParseError_Exits2WithLineAndHasNoEffect)
{
    // The mistake is on the last line on purpose. An executable that parsed as it ran would
    // already have set Money and run a frame by then, and the check below would find the value.
    const auto script = Script("bad.txt", "prefs set int Money 40\n"
                                          "frames 1\n"
                                          "expect prefs int Money == forty\n");
    const ProcessResult bad = Zoo({"--headless", "--data-dir", DataDir(), "--scenario", script});
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.err.find("line 3"), std::string::npos) << bad.err;

    // Nothing of the script ran: the store never got the value.
    const auto check = Script("check.txt", "expect prefs missing Money\n");
    // This has to use the data folder of the refused run; with another one Money would be missing
    // whatever that run did.
    EXPECT_EQ(Zoo({"--headless", "--data-dir", DataDir(), "--scenario", check}).exitCode, 0);
}

TEST_F(CommandLine, Scenario_UnknownCommandAndOpenQuote_AreParseErrors)
{
    // The first text goes wrong on its second line, after a valid command, and the second text on
    // its only line, where the quote is never closed.
    for (const std::string& text : {std::string("frames 1\njump 3\n"), std::string("expect log \"open quote\n")}) {
        const ProcessResult result = Zoo({"--headless", "--scenario", Script("e.txt", text)});
        EXPECT_EQ(result.exitCode, 2) << text;
    }
}

// `expect count` knows the game's component types before the script runs: a level's type counts
// (a subclass as its base), a misspelt one is a bad script that runs nothing.
TEST_F(CommandLine, Scenario_ExpectCount_KnowsTheGamesTypes_AndRefusesAnUnknownOne)
{
    // The first count stands before any load, so a known type with no scene must give 0 rather
    // than an error.
    const auto good = Script("count.txt", "expect count Customer == 0\n"
                                          "load Game\n"
                                          "frames 2\n"
                                          "expect count ZooInfo == 1\n"
                                          "expect count InteractableZone >= 3\n"); // the bin, the giver and the pile
    const ProcessResult held = Zoo({"--headless", "--data-dir", DataDir(), "--scenario", good});
    EXPECT_EQ(held.exitCode, 0) << held.err;

    // The misspelling is deliberate: spelled right, the type is known and the script would run.
    // The valid line before it would leave Money in the store if anything ran before the refusal.
    const auto bad = Script("typo.txt", "prefs set int Money 40\n"
                                        "expect count Custmer == 0\n");
    const ProcessResult refused = Zoo({"--headless", "--data-dir", DataDir(), "--scenario", bad});
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_NE(refused.err.find("line 2"), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find("no component type 'Custmer'"), std::string::npos) << refused.err;
    const auto check = Script("check.txt", "expect prefs missing Money\n");
    EXPECT_EQ(Zoo({"--headless", "--data-dir", DataDir(), "--scenario", check}).exitCode, 0) << "nothing of it ran";
}

// A number that would wrap, turn infinite or break the clock is a bad script: exit 2 with the
// line and the range, and nothing of the script runs (not even the line before it).
TEST_F(CommandLine, Scenario_NumbersBeyondTheirRange_Exit2WithTheLineAndRunNothing)
{
    struct Case {
        std::string line;
        std::string error; // part of standard error, as "line 2: ERROR...: LINE"
    };
    // Two kinds of refusal are expected. 1e400 doesn't fit a double and 3000000000 is above the
    // 2147483647 of a 32-bit int, so those rows expect a plain "out of range". The others can be
    // read as numbers but break the command's own limits: a wait of 36000000 seconds at 60 frames
    // each is 2160000000 frames, again above that int.
    const Case cases[] = {
        {"timescale 1e39", "a time scale is from 0 to 100: '1e39' is not"}, // past a float: infinity
        {"timescale 1e10", "a time scale is from 0 to 100"},                 // the tick count would wrap
        {"timescale 1e6", "a time scale is from 0 to 100"},                  // walks through walls
        {"timescale -0.5", "a time scale is from 0 to 100"},
        {"wait 36000000", "a wait in seconds is from 0 to 86400: '36000000' is not"}, // its frames wrap an int
        {"wait 1e400", "'1e400' is out of range"},
        {"prefs set float K 1e39", "a float is from -3.40282e+38 to 3.40282e+38: '1e39' is not"},
        {"frames 3000000000", "'3000000000' is out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const auto script = Script("numbers.txt", "prefs set int Money 40\n" + c.line + "\n");
        const ProcessResult result = Zoo({"--headless", "--data-dir", DataDir(), "--scenario", script});
        EXPECT_EQ(result.exitCode, 2) << result.err;
        const size_t at = result.err.find("line 2: " + c.error);
        EXPECT_NE(at, std::string::npos) << result.err;
        // The search starts where the message was found, so the script's line has to be quoted
        // after the error. If the message was missing, the start is npos and this check fails too.
        EXPECT_NE(result.err.find(": " + c.line, at), std::string::npos) << result.err;
    }
    // One look at the end covers every case, because all of them ran on the same data folder.
    const auto check = Script("check.txt", "expect prefs missing Money\n");
    EXPECT_EQ(Zoo({"--headless", "--data-dir", DataDir(), "--scenario", check}).exitCode, 0) << "a refused script ran";
}

// The ends of each range run: a paused game, the fastest, a day-long wait's bound, a float's edge.
TEST_F(CommandLine, Scenario_NumbersAtTheEndsOfTheirRange_Run)
{
    // The wait at time scale 0 has to finish, so it can't be counted in scaled time, which stands
    // still there. 3.4e38 lies just under the largest float, about 3.40282e38.
    const auto script = Script("ends.txt", "timescale 0\n"
                                           "wait 0.5\n"
                                           "timescale 100\n"
                                           "frames 3\n"
                                           "prefs set float Big 3.4e38\n"
                                           "expect prefs float Big > 3.3e38\n");
    const ProcessResult result = Zoo({"--headless", "--scenario", script});
    EXPECT_EQ(result.exitCode, 0) << result.err;
}

TEST_F(CommandLine, Prefs_SurviveARestartWithTheSameDataDir)
{
    // The quotes keep a value with spaces in one piece. 0.25 is exact in binary, so the second run
    // can compare it with ==.
    const auto first = Script("first.txt", "prefs set string Name \"Zoo of Joy\"\nprefs set float Volume 0.25\nframes 1\n");
    ASSERT_EQ(Zoo({"--headless", "--data-dir", DataDir(), "--scenario", first}).exitCode, 0);
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(DataDir()) / "prefs.sqlite"));

    const auto second = Script("second.txt", "expect prefs string Name == \"Zoo of Joy\"\n"
                                             "expect prefs float Volume == 0.25\n");
    const ProcessResult result = Zoo({"--headless", "--data-dir", DataDir(), "--scenario", second});
    EXPECT_EQ(result.exitCode, 0) << result.err;
}

TEST_F(CommandLine, Crash_KeepsEveryCommittedFrameAndLosesOnlyWhatCameAfter)
{
    // The one frame is the commit point: Paid and Money are set before it, Late after it with no
    // further frame before the crash, and Never stands behind the crash.
    const auto crash = Script("crash.txt", "prefs set int Paid 1\n"
                                           "prefs set int Money 90\n"
                                           "frames 1\n"
                                           "prefs set int Late 1\n"
                                           "crash\n"
                                           "prefs set int Never 1\n");
    const ProcessResult crashed = Zoo({"--headless", "--data-dir", DataDir(), "--scenario", crash});
    // SIGKILL can't be caught, so no cleanup or last flush ran, and whatever the next run finds
    // was written before the crash.
    EXPECT_EQ(crashed.signal, SIGKILL);

    const auto check = Script("check.txt", "expect prefs int Paid == 1\n"
                                           "expect prefs int Money == 90\n"
                                           "expect prefs missing Late\n"
                                           "expect prefs missing Never\n");
    const ProcessResult result = Zoo({"--headless", "--data-dir", DataDir(), "--scenario", check});
    EXPECT_EQ(result.exitCode, 0) << result.err;
}

TEST_F(CommandLine, StopSignals_EndTheRunAsQuittingDoes_Exit0AndTheStoreKeepsTheRunsWrites)
{
    for (const int stop : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(stop == SIGTERM ? "SIGTERM" : "SIGINT");
        // A folder for each signal, such as data-15 for SIGTERM on Linux. In a shared one, the
        // second round would find the first round's store at once and signal too early.
        const std::filesystem::path data = _dir / ("data-" + std::to_string(stop));
        // An hour of game frames: far longer than the test waits.
        testing_support::RunningProcess zoo(ZooExecutable(), {"--headless", "--data-dir", data.string(), "--seconds", "3600"});
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // The store file shows that the boot has got that far; a signal sent before the program
        // handles it would simply kill it. After 20 seconds the loop gives up and the checks below
        // decide.
        while (!std::filesystem::exists(data / "prefs.sqlite") && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(300)); // well into its frames
        zoo.Signal(stop);
        const ProcessResult result = zoo.Wait(std::chrono::seconds(60));
        EXPECT_EQ(result.signal, 0) << "ended by the signal itself";
        EXPECT_EQ(result.exitCode, 0) << result.err;

        // The boot's write of the vibration switch (on by default) is in the store.
        const auto check = Script("check.txt", "expect prefs int Tovrin.VibroManager.Enabled == 1\n");
        const ProcessResult stored = Zoo({"--headless", "--data-dir", data.string(), "--scenario", check});
        EXPECT_EQ(stored.exitCode, 0) << stored.err;
    }
}

TEST_F(CommandLine, HeadlessWithoutDataDir_TouchesNoStoreOnDisk)
{
    const std::string home = (_dir / "home").string();
    // The folder must exist beforehand, since is_empty reports an error for a missing path.
    std::filesystem::create_directories(home);
    // Set in the test's own environment for the child to inherit, so a store put in the user's
    // default data place would land in this folder.
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    const auto script = Script("mem.txt", "prefs set int Money 5\nframes 2\n");
    EXPECT_EQ(Zoo({"--headless", "--scenario", script}).exitCode, 0);
    EXPECT_TRUE(std::filesystem::is_empty(home));
    // Later tests in this process would inherit the variable too. The checks above are EXPECT, not
    // ASSERT, so a failed one still gets here.
    unsetenv("XDG_DATA_HOME");
}

} // namespace

namespace {

TEST_F(CommandLine, Window_WithoutADisplay_FailsCleanlyAndPointsAtHeadless)
{
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    // Without --headless the run needs a window. The flags themselves are valid, so the failure is
    // status 1 and not the 2 of a usage error.
    const ProcessResult result = Zoo({"--frames", "5", "--data-dir", DataDir()});
    EXPECT_EQ(result.exitCode, 1) << result.err;
    EXPECT_EQ(result.err.rfind("zoo: no window", 0), 0u) << "the first thing said:\n" << result.err;
    EXPECT_NE(result.err.find("--headless"), std::string::npos) << result.err;
    EXPECT_EQ(result.signal, 0);
    // Nothing opened the sound device, so no sound library had anything to say.
    for (const char* noise : {"ALSA", "AL lib", "audio"}) {
        EXPECT_EQ(result.err.find(noise), std::string::npos) << noise << " in\n" << result.err;
    }
}

// The lines of a text that contain `part`.
size_t LinesWith(const std::string& text, const std::string& part)
{
    size_t count = 0;
    std::istringstream lines(text);
    // Counts lines, not occurrences: a line holding the part twice adds 1. A last line without a
    // newline counts as well.
    for (std::string line; std::getline(lines, line);) count += line.find(part) != std::string::npos ? 1 : 0;
    return count;
}

TEST_F(CommandLine, Window_ShowsWarningsAndErrorsOnly_TheSoundLibrariesAtMostOneLineOfOurs)
{
    if (!testing_support::HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed (tools/setup-debian.sh test installs it)";
    const ProcessResult quiet = testing_support::RunZooInXvfb({"--frames", "5", "--data-dir", DataDir()});
    EXPECT_EQ(quiet.exitCode, 0) << quiet.err;
    EXPECT_EQ(quiet.err.find("[info]"), std::string::npos) << quiet.err;
    // ALSA and OpenAL print nothing of their own; what they report comes in one line of our log.
    EXPECT_EQ(quiet.err.find("ALSA lib"), std::string::npos) << quiet.err;
    EXPECT_EQ(quiet.err.find("AL lib"), std::string::npos) << quiet.err;
    // One line may still mention ALSA, as long as it isn't the library's own "ALSA lib" output
    // refused above.
    EXPECT_LE(LinesWith(quiet.err, "ALSA"), 1u) << quiet.err;
    EXPECT_LE(LinesWith(quiet.err, "audio"), 1u) << quiet.err;

    // The counterpart of the quiet run: it shows that info lines are written when asked for, so
    // their absence above comes from the default level.
    const ProcessResult told = testing_support::RunZooInXvfb({"--frames", "5", "--data-dir", DataDir(), "--log-level", "info"});
    EXPECT_EQ(told.exitCode, 0) << told.err;
    EXPECT_NE(told.err.find("[info] Publisher SDK set up."), std::string::npos) << told.err;
}

} // namespace
