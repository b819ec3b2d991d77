// The sandbox played through scenario scripts: the player walks to the shelf, takes three rolls,
// and throws them in the bin.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <glm/vec3.hpp>
#include <optional>
#include <string>

#include "support/RunProcess.h"

namespace {

using testing_support::ProcessResult;
using testing_support::RunProcess;
using testing_support::ZooExecutable;

// Each test writes a short script to a temporary file, lets the zoo executable play it headless in
// a process of its own, and judges the run by exit code and error text. A script whose commands
// all hold exits with 0; a failed one exits with 1 and says why. Commands of one script share one
// game, so each starts from what the lines before it left. StandsAt reads the player's position
// back out of the error text, for tests that check where a failed walk ended.
class SandboxScenario : public ::testing::Test {
protected:
    ProcessResult Run(const std::string& script)
    {
        // The process id and the test's name keep test processes running side by side from sharing
        // a file. Runs within one test do reuse the path, which works because they follow one
        // another.
        const auto file = std::filesystem::temp_directory_path() /
                          ("zoo-sandbox-" + std::to_string(getpid()) + "-" +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt");
        // The unnamed stream is destroyed at the end of this statement, so the script is flushed
        // and closed before the child process opens it.
        std::ofstream(file) << script;
        ProcessResult result = RunProcess(ZooExecutable(), {"--headless", "--scenario", file.string()});
        std::filesystem::remove(file);
        return result;
    }

    // Where a failed walk says the player stands, or nothing when it doesn't say.
    static std::optional<glm::vec3> StandsAt(const std::string& err)
    {
        const size_t at = err.find("the player stands at (");
        glm::vec3 p(0.0f);
        // The npos check must come first: it keeps sscanf from being handed a pointer far outside
        // the text. Fewer than three numbers read also counts as no position.
        if (at == std::string::npos ||
            std::sscanf(err.c_str() + at, "the player stands at (%f, %f, %f)", &p.x, &p.y, &p.z) != 3) {
            return std::nullopt;
        }
        return p;
    }
};

TEST_F(SandboxScenario, ThePlayerFetchesThreeRollsAndThrowsThemInTheBin)
{
    // The haptics count runs on through the script: 3 after the shelf, then 6 once the three rolls
    // are thrown.
    const ProcessResult result = Run(R"(load Sandbox
frames 2
expect items 0
walk PaperShelf
expect near Player PaperShelfZone 1.6
expect animator Player MoveState 0
wait 1.1
expect items 3
expect get Player Inventory.Count == 3
expect get Player Inventory.IsFull == true
expect get Player TopDownMovement.IsMoving == false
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

// Game time stands still at scale 0, so a limit in game time never came: the run hung.
TEST_F(SandboxScenario, Walk_InAPausedGame_FailsAfter1800FramesWherePlayerStood)
{
    const ProcessResult result = Run(R"(load Sandbox
teleport Player 0 0 -4
frames 1
timescale 0
walk PaperShelf
)");
    EXPECT_EQ(result.exitCode, 1) << result.err;
    EXPECT_NE(result.err.find("line 5: walk PaperShelf"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("not there after 1800 frames"), std::string::npos) << result.err;
    const std::optional<glm::vec3> at = StandsAt(result.err);
    // An assertion, since reading an empty optional below would be undefined.
    ASSERT_TRUE(at) << result.err;
    EXPECT_NEAR(at->x, 0.0f, 0.01f) << "nothing moves in a paused game";
    EXPECT_NEAR(at->z, -4.0f, 0.01f) << "nothing moves in a paused game";
}

// At the largest scale a frame walks 8.3 m: the player still ends in a zone 2.2 m wide, and
// pressed against the 5 m block it stays on this side of it (its face at z = -7.5).
TEST_F(SandboxScenario, Walk_AtTheLargestTimeScale_ArrivesAndNeverPassesAWall)
{
    const ProcessResult arrives = Run(R"(load Sandbox
frames 2
timescale 100
walk PaperShelf
expect near Player PaperShelfZone 1.6
)");
    EXPECT_EQ(arrives.exitCode, 0) << arrives.err;

    // The player starts 3.5 m from the face, less than one frame's walk of 5 * 100 / 60 = 8.3 m. A
    // step taken without a collision check would end near z = -12.3.
    const ProcessResult blocked = Run(R"(load Sandbox
teleport Player -14 0 -4
frames 1
timescale 100
walk Walls/Wall4
)");
    EXPECT_EQ(blocked.exitCode, 1) << blocked.err;
    const std::optional<glm::vec3> at = StandsAt(blocked.err);
    ASSERT_TRUE(at) << blocked.err;
    EXPECT_NEAR(at->x, -14.0f, 0.1f) << blocked.err;
    EXPECT_GT(at->z, -7.5f) << "inside or past the block: " << blocked.err;
    EXPECT_LT(at->z, -6.5f) << "held back before the block: " << blocked.err;
}

TEST_F(SandboxScenario, PlayerCommands_ReportWhatTheyFound)
{
    struct Case {
        std::string script;
        std::string actual;
    };
    // Each script fails at its last command, and the second string is only a part of the message
    // looked for. The speed case asks for more than 5 where the value is exactly 5, so the strict
    // comparison fails.
    const Case cases[] = {
        {"load Sandbox\nexpect items 2\n", "actual: 0"},
        {"load Sandbox\nexpect near Player TrashBin 1\n", "m apart"},
        {"load Sandbox\nexpect animator Player Carrying true\n", "actual: false"},
        {"load Sandbox\nexpect animator PaperShelf Carrying true\n", "no animator"},
        {"load Empty\nexpect items 0\n", "no player in the scene"},
        {"load Sandbox\nwalk Nowhere\n", "no object 'Nowhere'"},
        {"load Sandbox\nexpect get Player TopDownMovement._moveSpeed > 5\n", "actual: 5"},
        {"load Sandbox\nset Player Inventory._maxItemsCount many\n", "'many' is not a whole number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const ProcessResult result = Run(c.script);
        EXPECT_EQ(result.exitCode, 1) << result.err;
        EXPECT_NE(result.err.find(c.actual), std::string::npos) << result.err;
    }
}

} // namespace
