// The stick and expect axes scenario commands, run in-process through the scenario runner.
#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "input/InputCommands.h"
#include "scenario/Scenario.h"
#include "support/RunScript.h"

namespace platform::testing {
namespace {

// Runs short scripts against one engine and judges them by the runner's result: 0 when the script
// passes, 1 when an expectation does not hold. Both command sets are registered before the test
// body starts. Engine, commands and failure text last for the whole test, so a later Run goes on
// from the axes an earlier one left. Malformed text shows up as a thrown ScenarioParseError
// instead of a result.
class InputCommandsTest : public ::testing::Test {
protected:
    InputCommandsTest()
    {
        AddCoreCommands(commands);
        AddInputCommands(commands);
    }

    int Run(const std::string& text) { return testing_support::RunScript(engine, commands, text, failure); }

    Engine engine{EngineSettings{}};
    ScenarioCommands commands;
    std::string failure;
};

TEST_F(InputCommandsTest, StickSetsTheAxesFromTheNextFrameUntilChanged)
{
    EXPECT_EQ(Run("stick 0.3 -0.4\n"
                  "expect axes 0 0\n"
                  "frames 1\n"
                  "expect axes 0.3 -0.4\n"
                  "frames 5\n"
                  "expect axes 0.3 -0.4\n"
                  "stick 0 0\n"
                  "frames 1\n"
                  "expect axes 0 0\n"),
              0)
        << failure;
}

TEST_F(InputCommandsTest, StickIsClampedToTheUnitCircleAsTheOnScreenJoystick)
{
    struct Case {
        const char* stick;
        const char* expected;
    };
    // "3 4" has length 5 and comes out as 0.6 0.8. The last row gives its own tolerance of 1e-10,
    // far below the push of 0.00001, so a result of zero would fail.
    const Case cases[] = {
        {"2 0", "1 0"},
        {"0 -7", "0 -1"},
        {"3 4", "0.6 0.8"},
        {"1 1", "0.70710678 0.70710678"},
        {"1e300 -1e300", "0.70710678 -0.70710678"}, // beyond float's range
        {"0.00001 0", "0.00001 0 1e-10"}, // the smallest push passes unchanged
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(std::string("stick ") + c.stick + "\nframes 1\nexpect axes " + c.expected + "\n"), 0)
            << "stick " << c.stick << "\n" << failure;
    }
}

TEST_F(InputCommandsTest, TheHeldOnScreenJoystickOverridesTheStick)
{
    ASSERT_EQ(Run("stick 1 0\nframes 1\n"), 0) << failure;
    engine.GetInput().PressPointer({640, 360});
    // 45 pixels down over a radius of 90 gives the -0.5 below. The stick keeps its 1 0 meanwhile
    // and returns after the release.
    engine.GetInput().MovePointer({640, 315});
    EXPECT_EQ(Run("frames 1\nexpect axes 0 -0.5\n"), 0) << failure;
    engine.GetInput().ReleasePointer();
    EXPECT_EQ(Run("frames 1\nexpect axes 1 0\n"), 0) << failure;
}

TEST_F(InputCommandsTest, ExpectAxesFailsWithTheAxesFound_AndHonoursItsTolerance)
{
    // 0.45 is 0.05 off and needs the stated 0.1, while 0.2501 is near enough for the default
    // tolerance.
    EXPECT_EQ(Run("stick 0.5 0.25\nframes 1\nexpect axes 0.45 0.25 0.1\nexpect axes 0.5 0.2501\n"), 0) << failure;
    EXPECT_EQ(Run("expect axes 0.4 0.25\n"), 1);
    EXPECT_NE(failure.find("line 1: expect axes 0.4 0.25"), std::string::npos) << failure;
    EXPECT_NE(failure.find("actual: 0.5 0.25"), std::string::npos) << failure;
    EXPECT_EQ(Run("expect axes 0.5 0.3 0.01\n"), 1) << "the vertical axis is checked too";
}

TEST_F(InputCommandsTest, MalformedLinesAreRefusedBeforeAnythingRuns)
{
    for (const char* line : {"stick 1", "stick 1 2 3", "stick left 0", "stick nan 0", "expect axes 1",
                             "expect axes 0 0 0.1 4", "expect axes 0 0 -1", "expect axes x 0"}) {
        // Two good lines come before the bad one, so a runner that parsed while running would
        // leave the axes at 0.5 0 for the check below.
        EXPECT_THROW(Run(std::string("stick 0.5 0\nframes 1\n") + line + "\n"), ScenarioParseError) << line;
    }
    EXPECT_EQ(engine.GetInput().Axes(), glm::vec2(0.0f)) << "nothing ran";
}

} // namespace
} // namespace platform::testing
