#include <gtest/gtest.h>

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <vector>

#include "core/SceneObject.h"
#include "engine/Engine.h"
#include "game/zoo/AIMovement.h"
#include "nav/NavMeshAgent.h"
#include "nav/NavMeshSurface.h"

namespace Game {
namespace {

// A 20 x 20 m floor centred on the origin and one walker on it.
class AIMovementTest : public ::testing::Test {
protected:
    AIMovementTest()
    {
        platform::SceneObject* floor = world.CreateObject("Floor");
        floor->AddComponent<platform::NavMeshSurface>()->size = {20.0f, 20.0f};
        platform::SceneObject* walker = world.CreateObject("Walker");
        walker->SetPosition({-5.0f, 0.0f, 0.0f});
        agent = walker->AddComponent<platform::NavMeshAgent>();
        agent->speed = 4.0f;
        movement = walker->AddComponent<AIMovement>();
        engine.Frame(); // the mesh is built and the agent placed on it
    }

    // Checks done after each frame, not before the first, and returns the number of the frame that
    // met it, counted from 1. Running out of frames gives -1, which is why callers test for a
    // result above 0.
    int RunUntil(const std::function<bool()>& done, int limit = 600)
    {
        for (int frame = 1; frame <= limit; ++frame) {
            engine.Frame();
            if (done()) return frame;
        }
        return -1;
    }

    // Members are built in the order they are declared: world refers into engine, so engine must
    // stay above it.
    platform::Engine engine{platform::EngineSettings{}};
    platform::World& world = engine.GetWorld();
    platform::NavMeshAgent* agent = nullptr;
    AIMovement* movement = nullptr;
};

TEST_F(AIMovementTest, MoveTo_ArrivesAndCallsBackOnce_ThenStandsWhereItArrived)
{
    int calls = 0;
    movement->MoveTo({5.0f, 0.0f, 0.0f}, [&] { ++calls; });
    ASSERT_GT(RunUntil([&] { return calls > 0; }), 0);
    const glm::vec3 arrivedAt = movement->Owner().Position();
    EXPECT_LE(glm::distance(arrivedAt, glm::vec3(5.0f, 0.0f, 0.0f)), agent->stoppingDistance + AIMovement::kArrivalMargin);
    // Another 60 frames give a repeated callback or a drift the time to show.
    for (int i = 0; i < 60; ++i) engine.Frame();
    EXPECT_EQ(calls, 1);
    EXPECT_LT(glm::distance(movement->Owner().Position(), arrivedAt), 0.05f);
}

TEST_F(AIMovementTest, MoveTo_Twice_OnlyTheSecondWalkCallsBack)
{
    std::vector<int> arrivals;
    movement->MoveTo({5.0f, 0.0f, 0.0f}, [&] { arrivals.push_back(1); });
    engine.Frame();
    movement->MoveTo({-5.0f, 0.0f, 6.0f}, [&] { arrivals.push_back(2); });
    ASSERT_GT(RunUntil([&] { return !arrivals.empty(); }), 0);
    // The replaced walk was 10 m long, 2.5 s at 4 m/s. These 300 frames would let its callback
    // come in late if it were still pending.
    for (int i = 0; i < 300; ++i) engine.Frame();
    EXPECT_EQ(arrivals, std::vector<int>{2});
}

TEST_F(AIMovementTest, MoveTo_WhereItStands_CallsBackAtOnce)
{
    int calls = 0;
    // No frame runs before the check, so the callback has to come from inside MoveTo.
    movement->MoveTo(movement->Owner().Position(), [&] { ++calls; });
    EXPECT_EQ(calls, 1);
}

TEST_F(AIMovementTest, AWalkEndedAtOnceWhoseCallbackSendsItOn_IsReplacedByTheNextMoveTo)
{
    // The first walk ends inside MoveTo and its callback starts the second, to a point on the
    // way to the third: only the third may call back, the second never, not even in passing.
    std::vector<int> arrivals;
    movement->MoveTo(movement->Owner().Position(), [&] {
        arrivals.push_back(1);
        movement->MoveTo({0.0f, 0.0f, 0.0f}, [&] { arrivals.push_back(2); });
    });
    ASSERT_EQ(arrivals, std::vector<int>{1});
    engine.Frame();
    movement->MoveTo({5.0f, 0.0f, 0.0f}, [&] { arrivals.push_back(3); });
    RunUntil([&] { return arrivals.size() > 1; });
    for (int i = 0; i < 120; ++i) engine.Frame();
    EXPECT_EQ(arrivals, (std::vector<int>{1, 3}));
}

TEST_F(AIMovementTest, MoveTo_ArrivesAndCallsBack_ThoughAnotherAgentStandsJustBeyondTheTarget)
{
    struct Case {
        float radius;   // metres, of the walker and of the one standing
        float gap;      // metres from the target on to the one standing, straight ahead
        float stopping; // metres: the walker's stopping distance
    };
    const Case cases[] = {
        {0.2f, 0.6f, 0.0f}, {0.2f, 1.5f, 0.2f}, {0.35f, 1.0f, 0.0f},
        {0.35f, 3.0f, 0.0f}, {0.5f, 1.2f, 0.1f}, {0.5f, 4.0f, 0.0f},
    };
    const glm::vec3 start(-5.0f, 0.0f, 0.0f);
    const glm::vec3 target(3.0f, 0.0f, 0.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("radius {}, gap {}, stopping distance {}", c.radius, c.gap, c.stopping));
        ASSERT_TRUE(agent->Warp(start));
        agent->radius = c.radius;
        agent->stoppingDistance = c.stopping;
        platform::SceneObject* other = world.CreateObject("Standing");
        other->SetPosition(target + glm::vec3(c.gap, 0.0f, 0.0f));
        other->AddComponent<platform::NavMeshAgent>()->radius = c.radius;
        engine.Frame();

        int calls = 0;
        movement->MoveTo(target, [&] { ++calls; });
        EXPECT_GT(RunUntil([&] { return calls > 0; }), 0)
            << "stood " << glm::distance(movement->Owner().Position(), target) << " m short";
        EXPECT_LE(glm::distance(movement->Owner().Position(), target), c.stopping + AIMovement::kArrivalMargin);
        EXPECT_EQ(calls, 1);
        world.Destroy(other);
        engine.Frame();
    }
}

TEST_F(AIMovementTest, MoveTo_OffTheFloor_WalksToTheNearestWalkablePointInstead)
{
    // 4 m beyond the floor's edge and 1 m up: the nearest walkable point is at the edge, on the
    // floor, and the arrival is measured against that point, height included.
    int calls = 0;
    movement->MoveTo({14.0f, 1.0f, 0.0f}, [&] { ++calls; });
    ASSERT_GT(RunUntil([&] { return calls > 0; }), 0);
    const glm::vec3 at = movement->Owner().Position();
    EXPECT_NEAR(at.y, 0.0f, 0.15f);
    // The floor ends at x = 20 / 2 = 10, so the walker must stop within the last metre and not
    // beyond the edge.
    EXPECT_GT(at.x, 9.0f);
    EXPECT_LE(at.x, 10.0f);
}

TEST_F(AIMovementTest, MoveTo_WhileSwitchedOff_StartsNothingAndNeverCallsBack)
{
    int calls = 0;
    movement->DisableMovement();
    // With movement on, this same order would call back at once, so a count of 0 shows that it was
    // refused.
    movement->MoveTo(movement->Owner().Position(), [&] { ++calls; });
    movement->Owner().SetPosition({0.0f, 0.0f, 3.0f}); // placed freely, as a tween would
    for (int i = 0; i < 30; ++i) engine.Frame();
    EXPECT_EQ(calls, 0);
    // Compared exactly: neither the agent nor the movement may write the position while switched
    // off.
    EXPECT_EQ(movement->Owner().Position(), glm::vec3(0.0f, 0.0f, 3.0f));

    movement->EnableMovement();
    movement->MoveTo({3.0f, 0.0f, 3.0f}, [&] { ++calls; });
    EXPECT_GT(RunUntil([&] { return calls > 0; }), 0);
}

TEST_F(AIMovementTest, Walk_EndsWithoutItsCallback_WhenTheObjectIsSwitchedOff)
{
    int calls = 0;
    movement->MoveTo({5.0f, 0.0f, 0.0f}, [&] { ++calls; });
    engine.Frame();
    movement->Owner().SetActive(false);
    for (int i = 0; i < 300; ++i) engine.Frame();
    movement->Owner().SetActive(true);
    // Switching the object on again must not resume the old walk either.
    for (int i = 0; i < 300; ++i) engine.Frame();
    EXPECT_EQ(calls, 0);
}

} // namespace
} // namespace Game
