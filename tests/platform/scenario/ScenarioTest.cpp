// The scenario language in-process: words, command matching and the core commands' meaning.
#include <gtest/gtest.h>

#include <exception>
#include <new>
#include <sstream>
#include <stdexcept>

#include "engine/Engine.h"
#include "scenario/Scenario.h"

namespace {

using namespace platform;

// Covers how a line becomes words: spaces separate, quotes keep spaces and `#` inside a word, a
// backslash keeps a quote, and an unquoted `#` ends the line.
TEST(ScenarioWords, SplitsQuotesEscapesAndComments)
{
    // Two cases are easy to lose in a rewrite. The `\r` left by Windows line ends must not become
    // part of the last word, or `1` would no longer be a number. A pair of quotes with nothing
    // between gives an empty word, so a script can store an empty string, while a line holding
    // just a comment gives no words at all.
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"frames 10", {"frames", "10"}},
        {"  expect   log \"two words\"  ", {"expect", "log", "two words"}},
        {"expect log \"a \\\"quoted\\\" word\"", {"expect", "log", "a \"quoted\" word"}},
        {"expect log \"has # inside\" # and a comment", {"expect", "log", "has # inside"}},
        {"# only a comment", {}},
        {"wait 1\r", {"wait", "1"}},
        {"prefs set string K \"\"", {"prefs", "set", "string", "K", ""}},
    };
    for (const auto& [line, words] : cases) EXPECT_EQ(SplitScenarioLine(line), words) << line;
    // A quote left open is an error instead of running to the end of the line.
    EXPECT_THROW(SplitScenarioLine("expect log \"open"), ScenarioSyntaxError);
}

// The usage text identifies which command was found. The first two lines share the words `expect
// prefs` and must still reach different commands.
TEST(ScenarioCommandTable, LongestMatchingNameWins)
{
    ScenarioCommands commands;
    AddCoreCommands(commands);
    EXPECT_EQ(commands.Match({"expect", "prefs", "has", "K"})->usage, "expect prefs has KEY");
    EXPECT_EQ(commands.Match({"expect", "prefs", "int", "K", "==", "1"})->usage,
              "expect prefs int|float|string KEY OP VALUE");
    // The beginning of a command's name is not a command: `expect` alone matches nothing, just
    // like an unknown word.
    EXPECT_EQ(commands.Match({"expect"}), nullptr);
    EXPECT_EQ(commands.Match({"jump"}), nullptr);
}

TEST(ScenarioParse, ReportsTheLineAndUsageOfABadCommand)
{
    ScenarioCommands commands;
    AddCoreCommands(commands);
    try {
        ParseScenario("frames 1\n\nwait soon\n", commands);
        FAIL() << "no error";
    } catch (const ScenarioParseError& e) {
        EXPECT_EQ(e.Line(), 3);
        EXPECT_NE(std::string(e.what()).find("usage: wait SECONDS"), std::string::npos) << e.what();
    }
}

// Numbers that would wrap, turn infinite or break the clock are a bad script, refused with the
// line before anything runs, never run as some other number.
TEST(ScenarioParse, NumbersOutOfTheirRange_AreRefusedWithTheLine)
{
    ScenarioCommands commands;
    AddCoreCommands(commands);
    struct Case {
        std::string line;
        std::string error; // part of the message
    };
    // The values show where each limit bites. 1e39 still fits a double but not a float, so the
    // command's own range refuses it; 1e400 does not even fit a double and gets the general
    // message. 36000000 seconds at 60 frames a second would be 2,160,000,000 frames, more than the
    // 2,147,483,647 a 32-bit int holds.
    const std::vector<Case> cases = {
        {"timescale 1e39", "a time scale is from 0 to 100: '1e39' is not"},
        {"timescale -1", "a time scale is from 0 to 100"},
        {"timescale 1e10", "a time scale is from 0 to 100"},
        {"timescale 100.001", "a time scale is from 0 to 100"},
        {"timescale nan", "'nan' is not a number"},
        {"timescale inf", "'inf' is out of range"},
        {"wait 36000000", "a wait in seconds is from 0 to 86400: '36000000' is not"},
        {"wait 86400.5", "a wait in seconds is from 0 to 86400"},
        {"wait -0.5", "a wait in seconds is from 0 to 86400"},
        {"wait 1e400", "'1e400' is out of range"},
        {"prefs set float K 1e39", "a float is from -3.40282e+38 to 3.40282e+38: '1e39' is not"},
        {"prefs set float K -1e39", "a float is from"},
        {"prefs set float K -inf", "out of range"},
        {"prefs set int K 3000000000", "'3000000000' is out of range: a whole number here is from -2147483648 to 2147483647"},
        {"frames 3000000000", "out of range"},
        {"frames 1.5", "'1.5' is not a whole number"},
    };
    for (const Case& c : cases) {
        try {
            ParseScenario("frames 1\n" + c.line + "\n", commands);
            ADD_FAILURE() << c.line << ": no error";
        } catch (const ScenarioParseError& e) {
            EXPECT_EQ(e.Line(), 2) << c.line;
            const std::string message = e.what();
            // Searching backwards from position 0 can match at the very start and nowhere else, so
            // this checks that the message begins with the line number.
            EXPECT_EQ(message.rfind("line 2: ", 0), 0u) << message;
            EXPECT_NE(message.find(c.error), std::string::npos) << message;
        }
    }
    // The ends of each range are fine.
    for (const char* line : {"timescale 0", "timescale 100", "wait 0", "wait 86400", "prefs set float K 3.4e38",
                             "prefs set float K -3.4e38", "frames 2147483647"}) {
        EXPECT_NO_THROW(ParseScenario(line, commands)) << line;
    }
}

// Fixture with an engine, the core commands and a small scene, Gate/Lamp/Bulb. The engine outlives
// each call of Run, so frame counts, prefs and the loaded scene carry over from one script to the
// next within a test.
class ScenarioRun : public ::testing::Test {
protected:
    ScenarioRun()
    {
        AddCoreCommands(_commands);
        _engine.GetWorld().RegisterScene("Yard", [](SceneBuild& build) {
            SceneObject* gate = build.world.CreateObject("Gate");
            SceneObject* lamp = build.world.CreateObject("Lamp", gate);
            build.world.CreateObject("Bulb", lamp);
            // Switching off the middle object leaves Bulb active itself but inactive through its
            // parent, which is the difference the object checks need.
            lamp->SetActive(false);
        });
    }

    // Runs the script; returns the exit status, keeps the failure text.
    int Run(const std::string& text)
    {
        // Parsing happens before the context exists. A bad script therefore leaves Run as a
        // ScenarioParseError, while a failed expectation comes back as a status.
        const ScenarioScript script = ParseScenario(text, _commands);
        ScenarioContext context(_engine, _out);
        std::ostringstream err;
        const int status = RunScenario(script, context, err);
        // Reached when RunScenario returns, also with a failure, and it replaces the text of the
        // script before. If a step throws, the old text stays.
        _err = err.str();
        return status;
    }

    Engine _engine{EngineSettings{}};
    ScenarioCommands _commands;
    std::ostringstream _out;
    std::string _err;
};

// The wait follows frames and not game time: one second is 60 frames, which at half scale move the
// game by 0.5 seconds. In the second script 0.01 x 60 = 0.6 frames, rounded to 1, which brings the
// total to 61.
TEST_F(ScenarioRun, Wait_RunsSixtyFramesASecondWhateverTheTimeScale)
{
    EXPECT_EQ(Run("timescale 0.5\nwait 1\n"), 0);
    EXPECT_EQ(_engine.GetTime().FrameCount(), 60);
    EXPECT_NEAR(_engine.GetTime().GameTime(), 0.5, 1e-9);
    EXPECT_EQ(Run("wait 0.01\n"), 0); // rounds to one frame
    EXPECT_EQ(_engine.GetTime().FrameCount(), 61);
}

// Three frames at scale 100 make 300 frames' worth of game ticks. The wait at scale 0 then adds 60
// frames, 63 in all, and no game time. If waits were measured in game time, this one could not
// end.
TEST_F(ScenarioRun, TimeScale_TheLargestRunsAHundredFramesOfGameTimeAFrame_ZeroStopsIt)
{
    EXPECT_EQ(Run("timescale 100\nframes 3\n"), 0);
    EXPECT_EQ(_engine.GetTime().GameTicks(), 300 * _engine.Settings().frameTicks);
    EXPECT_EQ(Run("timescale 0\nwait 1\n"), 0);
    EXPECT_EQ(_engine.GetTime().FrameCount(), 63) << "a wait counts frames, also in a paused game";
    EXPECT_EQ(_engine.GetTime().GameTicks(), 300 * _engine.Settings().frameTicks);
}

TEST_F(ScenarioRun, ExpectPrefs_ComparesByTypeWithTolerance)
{
    ASSERT_EQ(Run("prefs set int Money 40\nprefs set float Volume 0.5\nprefs set string Name Ann\n"), 0);
    // The type is part of the question: Money is stored as an int, so asking for it as a float or
    // a string fails even though the value reads the same. With Volume at 0.5, a distance of
    // 0.00005 is still equal and 0.0002 is not.
    const std::vector<std::pair<std::string, int>> cases = {
        {"expect prefs int Money == 40", 0},
        {"expect prefs int Money != 40", 1},
        {"expect prefs int Money < 41", 0},
        {"expect prefs int Money <= 40", 0},
        {"expect prefs int Money > 40", 1},
        {"expect prefs int Money >= 41", 1},
        {"expect prefs float Volume == 0.50005", 0}, // inside the tolerance
        {"expect prefs float Volume == 0.5002", 1},
        {"expect prefs float Volume > 0.49999", 1},  // equal within tolerance is not greater
        {"expect prefs float Money == 40", 1},       // an int is not a float
        {"expect prefs int Missing == 0", 1},        // a default is not a stored value
        {"expect prefs string Name == Ann", 0},
        {"expect prefs string Name != Ann", 1},
        {"expect prefs string Money == 40", 1},
        {"expect prefs has Name", 0},
        {"expect prefs missing Name", 1},
        {"expect prefs missing Nothing", 0},
    };
    for (const auto& [line, status] : cases) EXPECT_EQ(Run(line), status) << line;
    // Run once more by itself because each script replaces the failure text, and the loop has long
    // passed this case.
    EXPECT_EQ(Run("expect prefs int Missing == 0"), 1);
    EXPECT_NE(_err.find("actual: missing"), std::string::npos) << _err;
    // Text has no order here, so `<` on a string is refused while parsing and not reported as a
    // failed comparison.
    EXPECT_THROW(ParseScenario("expect prefs string Name < Ann", _commands), ScenarioParseError);
}

// A bare name is found at any depth, but a path is followed from a root, so `Bulb` is found and
// `Lamp/Bulb` is not. Activity is judged through the parents. An object that does not exist fails
// the check for `false` too, so a misspelt name cannot pass as inactive.
TEST_F(ScenarioRun, ObjectChecks_FindInactiveObjectsByNameAndPath)
{
    ASSERT_EQ(Run("load Yard\nexpect scene Yard\n"), 0);
    const std::vector<std::pair<std::string, int>> cases = {
        {"expect exists Bulb", 0},
        {"expect exists Gate/Lamp/Bulb", 0},
        {"expect exists Lamp/Bulb", 1}, // a path starts at a root
        {"expect active Gate true", 0},
        {"expect active Lamp false", 0},
        {"expect active Bulb false", 0}, // active itself, inactive in the hierarchy
        {"expect active Nowhere false", 1},
        {"expect missing Nowhere", 0},
        {"expect missing Gate/Lamp", 1},
        {"expect scene Boot", 1},
    };
    for (const auto& [line, status] : cases) EXPECT_EQ(Run(line), status) << line;
}

// The scene's name is not checked by the parser. The load fails as a step, with status 1 and the
// engine's message in the failure text.
TEST_F(ScenarioRun, LoadOfAnUnknownScene_FailsWithTheEngineText)
{
    EXPECT_EQ(Run("load Nowhere\n"), 1);
    EXPECT_NE(_err.find("Scene 'Nowhere'"), std::string::npos) << _err;
}

TEST_F(ScenarioRun, AnExceptionOutOfAStep_LeavesWithTheStepsLineAroundIt_LaterStepsDoNotRun)
{
    // A command is added as a function that takes the words and returns the step. This one parses
    // without trouble and throws when the step runs, as a real shortage of memory would.
    _commands.Add("spill", "spill", [](const std::vector<std::string>&) -> ScenarioStep {
        return [](ScenarioContext&) -> CheckResult { throw std::bad_alloc(); };
    });
    try {
        Run("frames 1\n\nspill   # out of memory\nload Nowhere\n");
        FAIL() << "the exception was swallowed";
    } catch (const std::runtime_error& e) {
        // The outer exception carries the line as it was written, comment included, with the blank
        // line counted. The original exception travels nested inside it, so its type is not lost.
        EXPECT_STREQ(e.what(), "line 3: spill   # out of memory");
        EXPECT_THROW(std::rethrow_if_nested(e), std::bad_alloc);
    }
    EXPECT_EQ(_err, "") << "the failing load after it ran";
}

// The warning is written before the first script starts and both scripts still see it, although
// each has its own context.
TEST_F(ScenarioRun, Log_ChecksLinesSinceTheStart)
{
    _engine.GetLog().Warning("The gate is open.");
    EXPECT_EQ(Run("expect log \"gate is open\"\nexpect nolog \"gate is shut\"\n"), 0);
    EXPECT_EQ(Run("expect nolog \"gate is open\"\n"), 1);
}

// Compares the first number drawn after the script with that of a fresh generator of the same
// seed. A draw in between would shift the sequence and fail the test.
TEST_F(ScenarioRun, Seed_ReseedsTheRandomSourceFromItsLine)
{
    ASSERT_EQ(Run("seed 42\n"), 0);
    Random expected(42);
    EXPECT_EQ(_engine.GetRandom().NextU32(), expected.NextU32());
}

// The pref is set before the load and must still be in the dump after it. Lamp is expected
// indented as the child of Gate, and the pref with its type as well as its value.
TEST_F(ScenarioRun, Dump_ListsTheTreeAndTheStore)
{
    ASSERT_EQ(Run("prefs set int Money 3\nload Yard\ndump\n"), 0);
    const std::string text = _out.str();
    EXPECT_NE(text.find("scene: Yard"), std::string::npos) << text;
    EXPECT_NE(text.find("    Lamp (inactive)"), std::string::npos) << text;
    EXPECT_NE(text.find("Money = int 3"), std::string::npos) << text;
}

} // namespace
