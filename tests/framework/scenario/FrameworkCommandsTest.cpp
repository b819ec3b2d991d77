// The framework's scenario commands as parsed: a pointer position must be one a float holds.
#include <gtest/gtest.h>

#include "framework/scenario/FrameworkCommands.h"
#include "scenario/Scenario.h"

namespace Tovrin::testing {
namespace {

TEST(FrameworkCommands, PointerPositionsBeyondAFloat_AreABadScript)
{
    platform::ScenarioCommands commands;
    AddFrameworkCommands(commands);
    for (const char* line : {"pointer down 1e39 0", "pointer move 0 -1e39", "pointer down nan 360", "pointer move inf 0"}) {
        EXPECT_THROW(platform::ParseScenario(line, commands), platform::ScenarioParseError) << line;
    }
    EXPECT_NO_THROW(platform::ParseScenario("pointer down 640 360\npointer move 3e38 -3e38\n", commands));
}

} // namespace
} // namespace Tovrin::testing
