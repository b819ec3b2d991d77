// The sandbox played through scenario scripts: the player walks to the shelf, takes three rolls,
// and throws them in the bin.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "support/RunProcess.h"

namespace {

using testing_support::ProcessResult;
using testing_support::RunProcess;
using testing_support::ZooExecutable;

class SandboxScenario : public ::testing::Test {
protected:
    ProcessResult Run(const std::string& script)
    {
        const auto file = std::filesystem::temp_directory_path() /
                          ("zoo-sandbox-" + std::to_string(getpid()) + "-" +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt");
        std::ofstream(file) << script;
        ProcessResult result = RunProcess(ZooExecutable(), {"--headless", "--scenario", file.string()});
        std::filesystem::remove(file);
        return result;
    }
};

TEST_F(SandboxScenario, ThePlayerFetchesThreeRollsAndThrowsThemInTheBin)
{
    const ProcessResult result = Run(R"(load Sandbox
frames 2
expect items 0
walk PaperShelf
expect near Player PaperShelfZone 1.6
expect animator Player MoveState 0
wait 1.1
expect items 3
expect animator Player Carrying true
expect sound TakeItem
expect haptics 3
expect haptics last ImpactLight
walk TrashBin
wait 1.6
expect items 0
expect animator Player Carrying false
expect haptics 6
)");
    EXPECT_EQ(result.exitCode, 0) << result.err;
}

TEST_F(SandboxScenario, Teleport_AndWalk_ToAPlaceThePlayerCantReach_FailsAfter30Seconds)
{
    const ProcessResult result = Run(R"(load Sandbox
teleport Player -14 0 -4
frames 1
expect near Player Walls/Wall4 6.2
walk Walls/Wall4
)");
    EXPECT_EQ(result.exitCode, 1) << result.err;
    EXPECT_NE(result.err.find("line 5: walk Walls/Wall4"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("not there after 1800 frames (30 s at the frame rate)"), std::string::npos) << result.err;
}

TEST_F(SandboxScenario, PlayerCommands_ReportWhatTheyFound)
{
    struct Case {
        std::string script;
        std::string actual;
    };
    const Case cases[] = {
        {"load Sandbox\nexpect items 2\n", "actual: 0"},
        {"load Sandbox\nexpect near Player TrashBin 1\n", "m apart"},
        {"load Sandbox\nexpect animator Player Carrying true\n", "actual: false"},
        {"load Sandbox\nexpect animator PaperShelf Carrying true\n", "no animator"},
        {"load Empty\nexpect items 0\n", "no player in the scene"},
        {"load Sandbox\nwalk Nowhere\n", "no object 'Nowhere'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const ProcessResult result = Run(c.script);
        EXPECT_EQ(result.exitCode, 1) << result.err;
        EXPECT_NE(result.err.find(c.actual), std::string::npos) << result.err;
    }
}

} // namespace
