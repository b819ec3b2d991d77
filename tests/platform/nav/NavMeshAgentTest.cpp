// Agents: arrival within the stopping distance, walking around obstacles, ways closed and opened
// by rebuilds, switching off and on, speed and turning limits, the operations on a walk, and what
// happens without a mesh or without room in the crowd.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "NavFixture.h"

namespace platform::testing {
namespace {

// How far `p` lies outside the obstacle's box seen from above (negative inside).
float OutsideOf(const NavMeshObstacle& obstacle, glm::vec3 p)
{
    // The point is taken into the obstacle's own frame, so a turned box is measured along its own
    // sides. Height plays no part in the result.
    const glm::vec3 local = obstacle.Owner().InverseTransformPoint(p) - obstacle.center;
    // The absolute size keeps the half extents positive even if a size component is negative.
    const glm::vec3 half = glm::abs(obstacle.size) * 0.5f;
    const float dx = std::fabs(local.x) - half.x;
    const float dz = std::fabs(local.z) - half.z;
    // Both overhangs are positive only past a corner, where the distance runs diagonally. With
    // half extents 1 and 5, a local point at x = 4, z = 9 overhangs by 3 and 4 and so lies 5 m
    // outside.
    if (dx > 0.0f && dz > 0.0f) return std::sqrt(dx * dx + dz * dz);
    // Beside a face the larger value is the distance to it; inside it is minus the distance to the
    // nearest face. For half extents 1 and 5, local x = 0.5, z = 0 gives max(-0.5, -5) = -0.5.
    return std::max(dx, dz);
}

// Heading about the vertical, taken from the forward vector: 0 faces +z, 90 faces +x and -90 faces
// -x. The result jumps between 180 and -180, so two headings may only be subtracted when the turn
// stays clear of facing -z.
float YawDegrees(const NavMeshAgent& agent)
{
    const glm::vec3 f = agent.Owner().Forward();
    return glm::degrees(std::atan2(f.x, f.z));
}

// --- Arrival ----------------------------------------------------------------------------------

TEST_F(NavLevelTest, AnAgentStopsAndArrives_TheFrameItComesWithinStoppingDistance_AndStaysThere)
{
    const float stops[] = {0.0f, 0.5f, 2.0f};
    for (const float stop : stops) {
        SCOPED_TRACE("stopping distance " + std::to_string(stop));
        NavMeshAgent* agent = MakeAgent("Walker", glm::vec3(-8.0f, 0.0f, 1.0f));
        agent->stoppingDistance = stop;
        ASSERT_TRUE(agent->SetDestination(glm::vec3(8.0f, 0.0f, 1.0f)));
        // Positions are compared with the destination the agent reports, since a target is drawn
        // to the mesh and need not equal the point asked for.
        const glm::vec3 destination = agent->Destination();
        EXPECT_NEAR(agent->RemainingDistance(), 16.0f, 0.01f) << "planned at once";
        EXPECT_TRUE(agent->HasPath());
        EXPECT_FALSE(agent->PathPending());

        int frames = 0;
        // The cap turns a walker that never arrives into a failure below instead of an endless
        // loop.
        while (!agent->HasArrived() && frames < 600) {
            engine.Frame();
            ++frames;
            // Remaining distance must stay above the stopping distance in every frame before
            // arrival. This pins HasArrived to the first frame that comes within it; a late
            // arrival would fail here.
            if (!agent->HasArrived()) {
                ASSERT_GT(agent->RemainingDistance(), stop) << "frame " << frames;
                ASSERT_TRUE(agent->HasPath());
            }
        }
        ASSERT_TRUE(agent->HasArrived());
        EXPECT_FALSE(agent->HasPath());
        // Positions change once a frame, so a walker may end up to one step inside the stopping
        // distance. At 3.5 m/s and 60 frames a second a step is about 0.058 m, so a stop of 2 m
        // may leave 1.94 m.
        const float step = agent->speed * kFrameSeconds;
        EXPECT_LE(agent->RemainingDistance(), stop);
        EXPECT_GE(agent->RemainingDistance(), stop - step - 0.01f) << "stopped on crossing, not before";
        EXPECT_LE(glm::distance(At(*agent), destination), stop + 1e-3f);
        EXPECT_EQ(agent->Velocity(), glm::vec3(0.0f));
        // For a stop of 0 the lower bound above is negative and proves nothing, so the exact
        // landing is checked here instead.
        if (stop == 0.0f) {
            EXPECT_EQ(At(*agent), destination) << "exactly on the destination";
        }

        const glm::vec3 stoppedAt = At(*agent);
        const float remaining = agent->RemainingDistance();
        RunFrames(120);
        const glm::vec3 later = At(*agent);
        // Comparing bytes leaves no tolerance: two seconds of standing must not change the
        // position by even one bit.
        EXPECT_EQ(std::memcmp(&stoppedAt, &later, sizeof later), 0) << "no creeping, no oscillation";
        EXPECT_TRUE(agent->HasArrived());
        EXPECT_EQ(agent->RemainingDistance(), remaining);
        EXPECT_EQ(agent->Velocity(), glm::vec3(0.0f));
        // The next pass starts its walker at the same place, so this one has to be gone before
        // then.
        world.Destroy(&agent->Owner());
        engine.Frame();
    }
}

TEST_F(NavLevelTest, SentWhereItStands_AnAgentArrivesAtOnce)
{
    NavMeshAgent* agent = MakeAgent("Walker", glm::vec3(2.0f, 0.0f, 3.0f));
    engine.Frame();
    ASSERT_TRUE(agent->SetDestination(At(*agent)));
    EXPECT_TRUE(agent->HasArrived());
    EXPECT_EQ(agent->RemainingDistance(), 0.0f);
    // Mid-walk too: the way a walk is ended on the spot.
    ASSERT_TRUE(agent->SetDestination(glm::vec3(-8.0f, 0.0f, 3.0f)));
    RunFrames(30);
    // The agent must really be moving here, or the zero velocity checked after the next call would
    // prove nothing.
    ASSERT_GT(glm::length(agent->Velocity()), 1.0f);
    ASSERT_TRUE(agent->SetDestination(At(*agent)));
    EXPECT_TRUE(agent->HasArrived());
    EXPECT_EQ(agent->Velocity(), glm::vec3(0.0f));
    const glm::vec3 here = At(*agent);
    RunFrames(30);
    // A few centimetres of settling are allowed after a walk is cut short, unlike the exact stand
    // required after an ordinary arrival.
    EXPECT_LT(glm::distance(At(*agent), here), 0.03f);
}

// --- Obstacles and rebuilds -------------------------------------------------------------------

TEST_F(NavLevelTest, AnAgentWalksAroundAnObstacle_NeverIntoIt)
{
    // The wall covers x = -1 to 1 and z = -5 to 5. The straight line is 12 m, while the way past
    // an end is at least 7.07 + 2 + 7.07 = 16.1 m even for an agent without width, so a limit of
    // 15 m tells the two apart.
    NavMeshObstacle* wall = MakeObstacle("Wall", glm::vec3(0.0f), glm::vec3(2.0f, 2.0f, 10.0f));
    NavMeshAgent* agent = MakeAgent("Walker", glm::vec3(-6.0f, 0.0f, 0.0f));
    ASSERT_TRUE(agent->SetDestination(glm::vec3(6.0f, 0.0f, 0.0f)));
    EXPECT_GT(agent->RemainingDistance(), 15.0f) << "planned around, not through";
    float walked = 0.0f;
    glm::vec3 last = At(*agent);
    // The condition doubles as a probe: each call adds the distance moved since the last one and
    // checks the clearance. It uses EXPECT because a failing ASSERT returns without a value, which
    // a lambda returning bool does not allow.
    const int frames = RunUntil([&] {
        const glm::vec3 now = At(*agent);
        walked += glm::distance(now, last);
        last = now;
        EXPECT_GE(OutsideOf(*wall, now), agent->radius - 0.1f) << now.x << ", " << now.z;
        return agent->HasArrived();
    });
    EXPECT_GT(frames, 0);
    EXPECT_GT(walked, 15.0f);
}

TEST_F(NavLevelTest, AWallSwitchedOnMidWalk_ClosesTheWay_AndSwitchedOffOpensItAgain)
{
    // The wall starts switched off, so the first path runs straight through its place. At 22 m
    // long it reaches z = -11 to 11, past both edges of the floor, and leaves no way around once
    // it is on.
    NavMeshObstacle* wall = MakeObstacle("Wall", glm::vec3(0.0f), glm::vec3(1.0f, 2.0f, 22.0f), 0.0f, false);
    NavMeshAgent* agent = MakeAgent("Walker", glm::vec3(-8.0f, 0.0f, 0.0f));
    ASSERT_TRUE(agent->SetDestination(glm::vec3(8.0f, 0.0f, 0.0f)));
    const glm::vec3 destination = agent->Destination();
    RunFrames(30);
    wall->SetEnabled(true);
    for (int frame = 0; frame < 600; ++frame) {
        engine.Frame();
        // The near face is at x = -0.5 and the agent's centre must stay its radius away, with 0.1
        // m of slack. For a radius of 0.5 the limit is x = -0.9.
        ASSERT_LT(At(*agent).x, -0.5f - agent->radius + 0.1f) << "frame " << frame;
    }
    EXPECT_FALSE(agent->HasArrived());
    // HasPath turns false when the partial walk has ended, although the agent has not arrived.
    // IsPathPartial and the kept destination are what tell this state from a finished walk.
    EXPECT_FALSE(agent->HasPath()) << "waiting at the nearest reachable point";
    EXPECT_TRUE(agent->IsPathPartial());
    EXPECT_EQ(agent->Destination(), destination) << "the destination is kept";
    EXPECT_EQ(agent->Velocity(), glm::vec3(0.0f));

    // No new SetDestination follows: the rebuild alone has to plan the way to the kept destination
    // again.
    wall->SetEnabled(false);
    EXPECT_GT(RunUntil([&] { return agent->HasArrived(); }), 0);
    EXPECT_EQ(At(*agent), destination);
}

TEST_F(NavLevelTest, AWallWithAGap_SwitchedOnMidWalk_IsWalkedAroundThroughTheGap)
{
    // From z = -10 to 6: the way through is at z = 6 to 10.
    MakeObstacle("Wall", glm::vec3(0.0f, 0.0f, -2.0f), glm::vec3(1.0f, 2.0f, 16.0f), 0.0f, false);
    NavMeshObstacle* wall = world.Find("Wall")->GetComponent<NavMeshObstacle>();
    NavMeshAgent* agent = MakeAgent("Walker", glm::vec3(-8.0f, 0.0f, 0.0f));
    ASSERT_TRUE(agent->SetDestination(glm::vec3(8.0f, 0.0f, 0.0f)));
    RunFrames(30);
    wall->SetEnabled(true);
    // The starting value lies off the floor, so a walk that is never seen at the wall's middle
    // fails the last check.
    float zWhenCrossing = -100.0f;
    const int frames = RunUntil([&] {
        const glm::vec3 p = At(*agent);
        // The band is 0.2 m wide, more than a single step of 0.058 m at 3.5 m/s, so a walker
        // cannot skip over it between two frames.
        if (std::fabs(p.x) < 0.1f) zWhenCrossing = p.z;
        EXPECT_GE(OutsideOf(*wall, p), agent->radius - 0.1f);
        return agent->HasArrived();
    });
    EXPECT_GT(frames, 0);
    EXPECT_GT(zWhenCrossing, 6.0f);
}

TEST_F(NavLevelTest, ARebuildElsewhere_LeavesWalksGoingToTheirDestinations)
{
    NavMeshAgent* agent = MakeAgent("Walker", glm::vec3(-8.0f, 0.0f, -8.0f));
    ASSERT_TRUE(agent->SetDestination(glm::vec3(8.0f, 0.0f, 8.0f)));
    const glm::vec3 destination = agent->Destination();
    RunFrames(40);
    // The velocity at walking pace is kept for comparison with the one after the rebuild.
    const glm::vec3 velocity = agent->Velocity();
    // The obstacle stands in a corner away from the diagonal walk. It forces a rebuild without
    // giving the agent a reason to change its way.
    MakeObstacle("Far", glm::vec3(8.0f, 0.0f, -8.0f), glm::vec3(1.0f, 1.0f, 1.0f));
    engine.Frame();
    EXPECT_TRUE(agent->HasPath());
    // The dot product requires 90% of the old speed to remain along the old direction: from 3 m/s,
    // at least 2.7 m/s. A walk restarted from a stand by the rebuild would fail.
    EXPECT_GT(glm::dot(agent->Velocity(), velocity), 0.9f * glm::dot(velocity, velocity))
        << "it keeps going as it went";
    EXPECT_GT(RunUntil([&] { return agent->HasArrived(); }), 0);
    EXPECT_EQ(At(*agent), destination);
}

// --- Switching off and on ---------------------------------------------------------------------

TEST_F(NavLevelTest, ASwitchedOffAgent_CanBeMovedFreely_AndIsPlacedBackOnTheMeshWhenOn)
{
    NavMeshObstacle* box = MakeObstacle("Box", glm::vec3(5.0f, 0.0f, 5.0f), glm::vec3(2.0f, 1.0f, 2.0f));
    NavMeshAgent* agent = MakeAgent("Walker", glm::vec3(-8.0f, 0.0f, 0.0f));
    ASSERT_TRUE(agent->SetDestination(glm::vec3(8.0f, 0.0f, 0.0f)));
    RunFrames(20);

    // One way of switching the agent off and on, and the place it is moved to in between.
    struct Case {
        const char* how;
        bool byObject; // switch the object rather than the component
        glm::vec3 movedTo;
    };
    // The first point hangs above open floor, so only its height has to change. The second lies on
    // top of the box, which covers x and z from 4 to 6, so the agent must also be moved sideways
    // to reach walkable ground.
    const Case cases[] = {
        {"component, in the air", false, glm::vec3(-3.0f, 1.2f, 3.0f)},
        {"object, onto the box", true, glm::vec3(5.2f, 1.0f, 5.1f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        if (c.byObject) agent->Owner().SetActive(false);
        else agent->SetEnabled(false);
        EXPECT_FALSE(agent->IsOnNavMesh());
        EXPECT_FALSE(agent->HasPath());
        agent->Owner().SetPosition(c.movedTo);
        // The rotation set while the agent is off must survive being placed back, which is checked
        // below.
        agent->Owner().SetRotation(Yaw(30.0f));
        RunFrames(20);
        EXPECT_EQ(At(*agent), c.movedTo) << "nothing pulls it back while off";

        if (c.byObject) agent->Owner().SetActive(true);
        else agent->SetEnabled(true);
        // No frame has run since switching on, so the placement has to happen within that call.
        ASSERT_TRUE(agent->IsOnNavMesh());
        const glm::vec3 placed = At(*agent);
        EXPECT_NEAR(placed.y, 0.0f, 1e-3f) << "height from the mesh";
        glm::vec3 nearest;
        // The agent's placement has to agree with what a direct query for the nearest point
        // returns.
        ASSERT_TRUE(nav.SamplePosition(c.movedTo, 5.0f, nearest));
        EXPECT_EQ(placed, nearest) << "the nearest walkable point";
        EXPECT_GE(OutsideOf(*box, placed), agent->radius - 0.1f);
        EXPECT_FALSE(agent->HasPath()) << "a walk does not outlive switching off";
        EXPECT_EQ(agent->Destination(), placed);
        EXPECT_NEAR(YawDegrees(*agent), 30.0f, 1e-3f);
        RunFrames(20);
        EXPECT_EQ(At(*agent), placed);
        // A new walk is started so that the next case again switches off an agent that is under
        // way.
        ASSERT_TRUE(agent->SetDestination(glm::vec3(0.0f, 0.0f, -8.0f)));
        RunFrames(20);
    }
}

// --- Speed and turning ------------------------------------------------------------------------

TEST_F(NavLevelTest, AnAgentNeverGoesFasterThanItsSpeed_ButReachesIt)
{
    // One pairing of top speed in m/s and acceleration in m/s².
    struct Case {
        float speed;
        float acceleration;
    };
    // At 8 m/s² a speed of 6 takes 0.75 s to reach, while at 100 m/s² a speed of 3.5 takes 0.035
    // s. The limit is thus tested with both a gradual and a nearly instant start.
    const Case cases[] = {{1.0f, 8.0f}, {3.5f, 8.0f}, {6.0f, 8.0f}, {3.5f, 100.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE("speed " + std::to_string(c.speed) + ", acceleration " + std::to_string(c.acceleration));
        NavMeshAgent* agent = MakeAgent("Walker", glm::vec3(-9.0f, 0.0f, -9.0f));
        agent->speed = c.speed;
        agent->acceleration = c.acceleration;
        ASSERT_TRUE(agent->SetDestination(glm::vec3(9.0f, 0.0f, 9.0f)));
        std::vector<glm::vec3> track{At(*agent)};
        float fastest = 0.0f;
        // The diagonal is about 25.5 m, which at 1 m/s and 60 frames a second takes some 1530
        // frames. The cap of 2000 leaves the slowest case room to arrive.
        while (!agent->HasArrived() && track.size() < 2000) {
            engine.Frame();
            // Speed is also worked out from the positions, so a jump would show even if the
            // reported velocity stayed within the limit.
            fastest = std::max(fastest, glm::distance(At(*agent), track.back()) / kFrameSeconds);
            track.push_back(At(*agent));
            ASSERT_LE(glm::length(agent->Velocity()), c.speed + 1e-3f);
        }
        ASSERT_TRUE(agent->HasArrived());
        EXPECT_LE(fastest, c.speed * 1.001f + 1e-3f);
        EXPECT_GE(fastest, c.speed * 0.95f);
        // Each window of 60 steps spans one second, so the distance in metres compares directly
        // with the speed. It catches a small excess that adds up over many frames. The index
        // starts at 60 so that a full window lies behind it.
        for (size_t i = 60; i < track.size(); ++i) {
            ASSERT_LE(glm::distance(track[i], track[i - 60]), c.speed + 1e-3f) << "second ending at frame " << i;
        }
        world.Destroy(&agent->Owner());
        engine.Frame();
    }
}

TEST_F(NavLevelTest, AnAgentTurnsToFaceItsVelocity_NoFasterThanItsAngularSpeed)
{
    NavMeshAgent* agent = MakeAgent("Walker", glm::vec3(0.0f));
    agent->angularSpeed = 90.0f;
    // Going from yaw 0 to -90 stays clear of the jump at 180 degrees, so plain differences between
    // frames are valid.
    ASSERT_TRUE(agent->SetDestination(glm::vec3(-8.0f, 0.0f, 0.0f))); // to its left
    float yaw = YawDegrees(*agent);
    // A quarter turn at 90 degrees a second takes 60 frames; the other 30 leave time to finish it.
    for (int frame = 0; frame < 90; ++frame) {
        engine.Frame();
        const float now = YawDegrees(*agent);
        // At 60 frames a second the limit is 1.5 degrees a frame.
        ASSERT_LE(std::fabs(now - yaw), 90.0f * kFrameSeconds + 1e-3f) << "frame " << frame;
        yaw = now;
    }
    // A dot product above 0.999 means facing within about 2.6 degrees of the walking direction.
    EXPECT_GT(glm::dot(agent->Owner().Forward(), glm::vec3(-1.0f, 0.0f, 0.0f)), 0.999f);

    // The second agent walks along +x while facing +z, so the slightest turn towards its velocity
    // would show in the yaw.
    NavMeshAgent* still = MakeAgent("Still", glm::vec3(0.0f, 0.0f, 6.0f));
    still->angularSpeed = 0.0f;
    ASSERT_TRUE(still->SetDestination(glm::vec3(8.0f, 0.0f, 6.0f)));
    RunFrames(60);
    EXPECT_NEAR(YawDegrees(*still), 0.0f, 1e-4f) << "an angular speed of 0 never turns it";
}

TEST_F(NavLevelTest, ChangedSpeed_ReachesTheCrowdAtTheNextFrame)
{
    NavMeshAgent* agent = MakeAgent("Walker", glm::vec3(-9.0f, 0.0f, 0.0f));
    ASSERT_TRUE(agent->SetDestination(glm::vec3(9.0f, 0.0f, 0.0f)));
    RunFrames(60);
    // Speed is a plain field and nothing is called after writing it, so the next frame has to pick
    // the new value up.
    agent->speed = 1.0f;
    // One second is left for slowing down, so that the measured second below contains only the new
    // speed.
    RunFrames(60);
    const glm::vec3 before = At(*agent);
    RunFrames(60);
    EXPECT_LE(glm::distance(At(*agent), before), 1.0f + 1e-3f);
    // The lower bound shows that the agent walks on at the new speed instead of merely having
    // stopped.
    EXPECT_GE(glm::distance(At(*agent), before), 0.95f);
}

// --- Operations on a walk ---------------------------------------------------------------------

TEST_F(NavLevelTest, AStoppedAgent_SlowsToAStand_KeepsItsPath_AndGoesOnWhenReleased)
{
    NavMeshAgent* agent = MakeAgent("Walker", glm::vec3(-8.0f, 0.0f, 0.0f));
    ASSERT_TRUE(agent->SetDestination(glm::vec3(8.0f, 0.0f, 0.0f)));
    RunFrames(60);
    // Unlike ResetPath, this keeps the path, and the agent comes to rest over some frames instead
    // of at once.
    agent->SetStopped(true);
    EXPECT_TRUE(agent->IsStopped());
    RunFrames(60);
    EXPECT_LT(glm::length(agent->Velocity()), 1e-3f);
    EXPECT_TRUE(agent->HasPath());
    const glm::vec3 held = At(*agent);
    RunFrames(30);
    EXPECT_LT(glm::distance(At(*agent), held), 1e-3f);
    // Releasing it is enough; the walk goes on to the old destination without another
    // SetDestination.
    agent->SetStopped(false);
    EXPECT_GT(RunUntil([&] { return agent->HasArrived(); }), 0);
}

TEST_F(NavLevelTest, ResetPath_StandsTheAgentStillAtOnce)
{
    NavMeshAgent* agent = MakeAgent("Walker", glm::vec3(-8.0f, 0.0f, 0.0f));
    ASSERT_TRUE(agent->SetDestination(glm::vec3(8.0f, 0.0f, 0.0f)));
    RunFrames(30);
    agent->ResetPath();
    EXPECT_FALSE(agent->HasPath());
    // The remaining distance is 0 after a reset, yet this does not count as an arrival. Code
    // waiting for an arrival must not rely on the distance alone.
    EXPECT_FALSE(agent->HasArrived());
    EXPECT_EQ(agent->RemainingDistance(), 0.0f);
    EXPECT_EQ(agent->Velocity(), glm::vec3(0.0f));
    const glm::vec3 here = At(*agent);
    RunFrames(60);
    EXPECT_EQ(At(*agent), here);
    // With no walk left, the destination reads as the place where the agent stands.
    EXPECT_EQ(agent->Destination(), here);
}

TEST_F(NavLevelTest, Warp_MovesTheAgentAtOnce_OrNothingWhenNoWalkablePointIsNear)
{
    NavMeshAgent* agent = MakeAgent("Walker", glm::vec3(-8.0f, 0.0f, 0.0f));
    ASSERT_TRUE(agent->SetDestination(glm::vec3(8.0f, 0.0f, 0.0f)));
    RunFrames(10);
    // The target is 0.7 m above the floor; the agent must land at height 0 on the mesh.
    ASSERT_TRUE(agent->Warp(glm::vec3(5.0f, 0.7f, 5.0f)));
    EXPECT_NEAR(glm::distance(At(*agent), glm::vec3(5.0f, 0.0f, 5.0f)), 0.0f, 1e-3f);
    EXPECT_FALSE(agent->HasPath());
    // Further frames must not pull the agent back to where the warp started or resume the dropped
    // walk.
    RunFrames(10);
    EXPECT_NEAR(glm::distance(At(*agent), glm::vec3(5.0f, 0.0f, 5.0f)), 0.0f, 1e-3f);

    const glm::vec3 here = At(*agent);
    // The target is 40 m past the floor's edge on both axes. A refused warp leaves the position as
    // it was and the agent on the mesh.
    EXPECT_FALSE(agent->Warp(glm::vec3(50.0f, 0.0f, 50.0f)));
    EXPECT_EQ(At(*agent), here);
    EXPECT_TRUE(agent->IsOnNavMesh());
    agent->SetEnabled(false);
    // The target itself is walkable here, so the refusal comes from the agent being off.
    EXPECT_FALSE(agent->Warp(glm::vec3(0.0f)));
}

TEST_F(NavLevelTest, ATargetNearTheMesh_IsWalkedTo_OneFarFromIt_IsRefusedAndTheWalkGoesOn)
{
    NavMeshAgent* agent = MakeAgent("Walker", glm::vec3(0.0f));
    ASSERT_TRUE(agent->SetDestination(glm::vec3(11.0f, 0.5f, 0.0f))); // off the floor's edge
    const glm::vec3 destination = agent->Destination();
    EXPECT_NEAR(destination.z, 0.0f, 1e-3f);
    // The floor ends at x = 10 and the mesh keeps back from its edge, so the nearest walkable
    // point lies between 9 and 10.
    EXPECT_LT(destination.x, 10.0f);
    EXPECT_GT(destination.x, 9.0f);
    EXPECT_NEAR(destination.y, 0.0f, 1e-3f);

    RunFrames(10);
    // A refused target must leave the walk under way untouched, with its path and destination.
    EXPECT_FALSE(agent->SetDestination(glm::vec3(30.0f, 0.0f, 0.0f)));
    EXPECT_TRUE(agent->HasPath());
    EXPECT_EQ(agent->Destination(), destination);
    EXPECT_GT(RunUntil([&] { return agent->HasArrived(); }), 0);
}

// --- Without a mesh, without room, without time ------------------------------------------------

TEST_F(NavTest, AnAgentWaitsForTheMesh_AndIsPlacedWhenItIsBuilt)
{
    NavMeshAgent* agent = MakeAgent("Walker", glm::vec3(1.0f, 0.5f, 1.0f));
    engine.Frame();
    // Without a mesh the request is refused, not stored for later, which is why the destination is
    // given again once the agent has been placed.
    EXPECT_FALSE(agent->SetDestination(glm::vec3(4.0f, 0.0f, 4.0f)));
    EXPECT_FALSE(agent->IsOnNavMesh());
    MakeSurface("Floor", glm::vec3(0.0f), glm::vec2(20.0f, 20.0f));
    EXPECT_FALSE(agent->IsOnNavMesh()) << "placed when the mesh is built, not before";
    engine.Frame();
    ASSERT_TRUE(agent->IsOnNavMesh());
    EXPECT_NEAR(glm::distance(At(*agent), glm::vec3(1.0f, 0.0f, 1.0f)), 0.0f, 1e-3f);
    EXPECT_TRUE(agent->SetDestination(glm::vec3(4.0f, 0.0f, 4.0f)));
    // Waiting for a mesh is an ordinary state and must not be logged.
    EXPECT_EQ(Logged("navigation"), 0u);
}

TEST_F(NavLevelTest, AnAgentFarFromTheMesh_WarnsOnce_StaysPut_AndIsPlacedOnceMovedNear)
{
    NavMeshAgent* agent = MakeAgent("Stray", glm::vec3(30.0f, 0.0f, 0.0f));
    RunFrames(10);
    EXPECT_FALSE(agent->IsOnNavMesh());
    EXPECT_EQ(At(*agent), glm::vec3(30.0f, 0.0f, 0.0f));
    // Ten frames have passed with the agent out of reach, and the warning must still have been
    // logged only once.
    EXPECT_EQ(Logged("agent Stray at (30.00, 0.00, 0.00) is more than 3 m from the walkable area"), 1u);
    EXPECT_FALSE(agent->SetDestination(glm::vec3(0.0f)));
    // The new place is within the 3 m limit. Moving the object is enough: the next frame places
    // the agent without switching it off and on.
    agent->Owner().SetPosition(glm::vec3(11.0f, 0.0f, 0.0f));
    engine.Frame();
    EXPECT_TRUE(agent->IsOnNavMesh());
    EXPECT_EQ(Logged("agent Stray"), 1u);
}

TEST_F(NavLevelTest, AFullCrowd_LeavesTheLatecomerPut_UntilThereIsRoom)
{
    NavSettings small = nav.Settings();
    // The limit is lowered before the agents are made, so the third one finds both places taken.
    small.maxAgents = 2;
    nav.SetSettings(small);
    NavMeshAgent* first = MakeAgent("First", glm::vec3(-5.0f, 0.0f, 0.0f));
    MakeAgent("Second", glm::vec3(0.0f, 0.0f, 0.0f));
    NavMeshAgent* third = MakeAgent("Third", glm::vec3(5.0f, 0.0f, 0.0f));
    RunFrames(5);
    EXPECT_TRUE(first->IsOnNavMesh());
    EXPECT_FALSE(third->IsOnNavMesh());
    EXPECT_EQ(Logged("the crowd is full (2 agents, NavSettings::maxAgents); agent Third stays put"), 1u);
    EXPECT_FALSE(third->SetDestination(glm::vec3(5.0f, 0.0f, 5.0f)));
    // Switching the first agent off frees its place, and the waiting agent takes it in the next
    // frame without being asked to.
    first->SetEnabled(false);
    engine.Frame();
    EXPECT_TRUE(third->IsOnNavMesh());
    EXPECT_TRUE(third->SetDestination(glm::vec3(5.0f, 0.0f, 5.0f)));
}

TEST_F(NavLevelTest, DestroyingAWalkingAgent_LeavesTheOthersWalking)
{
    NavMeshAgent* doomed = MakeAgent("Doomed", glm::vec3(-8.0f, 0.0f, -2.0f));
    NavMeshAgent* other = MakeAgent("Other", glm::vec3(-8.0f, 0.0f, 2.0f));
    ASSERT_TRUE(doomed->SetDestination(glm::vec3(8.0f, 0.0f, -2.0f)));
    ASSERT_TRUE(other->SetDestination(glm::vec3(8.0f, 0.0f, 2.0f)));
    RunFrames(20);
    // The agent is destroyed in the middle of its walk, without being switched off or reset first.
    world.Destroy(&doomed->Owner());
    EXPECT_GT(RunUntil([&] { return other->HasArrived(); }), 0);
}

TEST_F(NavLevelTest, FramesWithoutGameTime_MoveNothing)
{
    NavMeshAgent* agent = MakeAgent("Walker", glm::vec3(-8.0f, 0.0f, 0.0f));
    ASSERT_TRUE(agent->SetDestination(glm::vec3(8.0f, 0.0f, 0.0f)));
    RunFrames(10);
    // Frames still run at a time scale of 0, but no game time passes in them, so the position must
    // stay exactly the same.
    engine.GetTime().SetTimeScale(0.0f);
    const glm::vec3 here = At(*agent);
    RunFrames(30);
    EXPECT_EQ(At(*agent), here);
    engine.GetTime().SetTimeScale(1.0f);
    // A single frame is enough to show that the walk resumes without a new destination.
    RunFrames(1);
    EXPECT_NE(At(*agent), here);
}

TEST_F(NavLevelTest, AgentsCrossingHeadOn_GetPastEachOther_AndBothArrive)
{
    NavMeshAgent* a = MakeAgent("A", glm::vec3(-8.0f, 0.0f, 0.0f));
    NavMeshAgent* b = MakeAgent("B", glm::vec3(8.0f, 0.0f, 0.0f));
    ASSERT_TRUE(a->SetDestination(glm::vec3(8.0f, 0.0f, 0.0f)));
    ASSERT_TRUE(b->SetDestination(glm::vec3(-8.0f, 0.0f, 0.0f)));
    // The starting value is above the 16 m between the two agents, so the first call replaces it.
    float closest = 100.0f;
    const int frames = RunUntil([&] {
        closest = std::min(closest, glm::distance(At(*a), At(*b)));
        return a->HasArrived() && b->HasArrived();
    });
    EXPECT_GT(frames, 0);
    // The centres may come 0.15 m closer than the two radii add up to. With radii of 0.5 they must
    // stay more than 0.85 m apart.
    EXPECT_GT(closest, a->radius + b->radius - 0.15f);
}

// --- Determinism ------------------------------------------------------------------------------

// Positions of a small crowd after five seconds around three obstacles, one switched on midway.
std::vector<glm::vec3> CrowdRun()
{
    // Every run builds its own engine and world, so two runs share no objects.
    Engine engine{EngineSettings{}};
    World& world = engine.GetWorld();
    auto* floor = world.CreateObject("Floor")->AddComponent<NavMeshSurface>();
    floor->size = glm::vec2(20.0f, 20.0f);
    std::vector<NavMeshObstacle*> obstacles;
    // The obstacles stand at x = -4, 0 and 4, turned by 0, 20 and 40 degrees. The last one starts
    // switched off.
    for (int i = 0; i < 3; ++i) {
        SceneObject* object = world.CreateObject("Obstacle" + std::to_string(i));
        object->SetPosition(glm::vec3(-4.0f + 4.0f * static_cast<float>(i), 0.0f, 0.0f));
        object->SetRotation(Yaw(20.0f * static_cast<float>(i)));
        auto* obstacle = object->AddComponent<NavMeshObstacle>();
        obstacle->size = glm::vec3(1.5f, 2.0f, 3.0f);
        obstacle->SetEnabled(i != 2);
        obstacles.push_back(obstacle);
    }
    std::vector<NavMeshAgent*> agents;
    // Start, speed and stopping distance all vary with the index. Agent 0 starts at (-8, -8) with
    // speed 2, agent 11 at (-4.7, 7.4) with speed 4.75, and the stopping distances repeat 0, 0.1,
    // 0.2.
    for (int i = 0; i < 12; ++i) {
        SceneObject* object = world.CreateObject("Agent" + std::to_string(i));
        const float t = static_cast<float>(i);
        object->SetPosition(glm::vec3(-8.0f + 0.3f * t, 0.0f, -8.0f + 1.4f * t));
        auto* agent = object->AddComponent<NavMeshAgent>();
        agent->speed = 2.0f + 0.25f * t;
        agent->stoppingDistance = 0.1f * static_cast<float>(i % 3);
        agents.push_back(agent);
    }
    engine.Frame();
    for (size_t i = 0; i < agents.size(); ++i) {
        const float t = static_cast<float>(i);
        // The targets run in the opposite order along z to the starts: agent 0 goes to (8, 8),
        // agent 11 to (5.8, -7.4). The ways therefore cross, and the agents have to avoid one
        // another as well as the obstacles.
        EXPECT_TRUE(agents[i]->SetDestination(glm::vec3(8.0f - 0.2f * t, 0.0f, 8.0f - 1.4f * t)));
    }
    for (int frame = 0; frame < 300; ++frame) {
        // Switching the obstacle on two seconds in brings a rebuild during the walks into the
        // comparison.
        if (frame == 120) obstacles[2]->SetEnabled(true);
        engine.Frame();
    }
    std::vector<glm::vec3> positions;
    for (NavMeshAgent* agent : agents) positions.push_back(agent->Owner().Position());
    return positions;
}

TEST(NavDeterminismTest, TwoRunsGiveTheSamePositions_ByteForByte)
{
    const std::vector<glm::vec3> first = CrowdRun();
    // Both runs happen in one process, so anything the first leaves behind that affects the second
    // would show as a difference.
    const std::vector<glm::vec3> second = CrowdRun();
    // The sizes must match before the memory is compared, as memcmp reads the first run's length
    // from both.
    ASSERT_EQ(first.size(), second.size());
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(glm::vec3)), 0);
    // And they did go somewhere.
    EXPECT_GT(glm::distance(first[0], glm::vec3(-8.0f, 0.0f, -8.0f)), 5.0f);
}

} // namespace
} // namespace platform::testing
