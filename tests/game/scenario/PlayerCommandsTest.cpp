// The player's scenario commands in-process at the ends of the time scale: `walk` ends in a
// paused game, and at the largest scale it arrives and never carries the player through a wall.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "../player/WalkingPlayerFixture.h"
#include "game/scenario/PlayerCommands.h"
#include "physics/BoxCollider.h"
#include "scenario/Scenario.h"
#include "support/RunScript.h"

namespace Game::testing {
namespace {

class PlayerCommandsTest : public WalkingPlayerTest {
protected:
    PlayerCommandsTest()
    {
        platform::AddCoreCommands(commands);
        AddPlayerCommands(commands);
        engine.Frame(); // the player stands on the ground
    }

    int Run(std::string_view text) { return testing_support::RunScript(engine, commands, text, failure); }

    platform::SceneObject* Place(const std::string& name, const glm::vec3& position)
    {
        platform::SceneObject* object = world.CreateObject(name);
        object->SetPosition(position);
        return object;
    }

    platform::ScenarioCommands commands;
    std::string failure;
};

// The limit counts frames: game time stands still at scale 0 and would never reach 30 s.
TEST_F(PlayerCommandsTest, Walk_InAPausedGame_FailsAfter1800Frames)
{
    Place("Target", {5.0f, 0.0f, 0.0f});
    const glm::vec3 at = Position();
    const int64_t start = FrameNow();
    EXPECT_EQ(Run("timescale 0\nwalk Target\n"), 1);
    EXPECT_NE(failure.find("line 2: walk Target"), std::string::npos) << failure;
    EXPECT_NE(failure.find("not there after 1800 frames (30 s at the frame rate)"), std::string::npos) << failure;
    EXPECT_EQ(FrameNow() - start, 1800 + 1) << "1,800 frames of pushing and the frame that releases the stick";
    EXPECT_EQ(Position(), at) << "nothing moves in a paused game";
}

TEST_F(PlayerCommandsTest, Walk_AtTheLargestTimeScale_IntoAThinWall_StaysOnThisSide)
{
    auto* wall = Place("Fence", {3.0f, 1.0f, 0.0f})->AddComponent<platform::BoxCollider>();
    wall->size = {0.2f, 2.0f, 40.0f}; // its face at x = 2.9
    Place("Target", {20.0f, 0.0f, 0.0f}); // far enough for a full 8.3 m step into the wall every frame
    AimCamera(0.0f, 0.0f);

    EXPECT_EQ(Run("timescale 100\nwalk Target\n"), 1);
    EXPECT_NE(failure.find("not there after 1800 frames"), std::string::npos) << failure;
    EXPECT_NEAR(Position().x, 2.9f - kBodyRadius, 1e-3f) << "held by the wall";
    EXPECT_NEAR(Position().y, 0.0f, 1e-3f);
}

// A frame at scale 100 walks 8.3 m: a full step every frame would go back and forth over a
// 1 m volume for ever.
TEST_F(PlayerCommandsTest, Walk_AtTheLargestTimeScale_EndsInASmallVolume)
{
    auto* spot = Place("Spot", {12.0f, 1.0f, 5.0f})->AddComponent<platform::BoxCollider>();
    spot->isTrigger = true;
    spot->size = {1.0f, 2.0f, 1.0f};
    const int64_t start = FrameNow();
    EXPECT_EQ(Run("timescale 100\nwalk Spot\n"), 0) << failure;
    EXPECT_LE(FrameNow() - start, 4) << "two or three frames of walking and the one that stops";
    EXPECT_NEAR(Position().x, 12.0f, 0.5f);
    EXPECT_NEAR(Position().z, 5.0f, 0.5f);
}

TEST_F(PlayerCommandsTest, Teleport_ToAPlaceBeyondAFloat_IsABadScript)
{
    for (const char* line : {"teleport Player 1e39 0 0", "teleport Player 0 -1e39 0", "teleport Player 0 0 nan"}) {
        EXPECT_THROW(platform::ParseScenario(line, commands), platform::ScenarioParseError) << line;
    }
    EXPECT_NO_THROW(platform::ParseScenario("teleport Player 3e38 0 -3e38", commands));
}

} // namespace
} // namespace Game::testing
