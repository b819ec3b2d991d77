// Agents among other agents: a walk ends at its destination though others stand just beyond it
// (a queue), and walking agents still keep clear of each other on the way.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "NavFixture.h"

namespace platform::testing {
namespace {

struct ArrivalCase {
    float radius;   // metres, of the walker and of the one standing
    float gap;      // metres from the destination on to the one standing, straight ahead
    float stopping; // metres: the walker's stopping distance
    float speed = 3.5f; // metres per second, of the walker
};

std::string Describe(const ArrivalCase& c)
{
    return fmt::format("radius {}, gap {}, stopping distance {}, speed {}", c.radius, c.gap, c.stopping, c.speed);
}

// Radii 0.2 to 0.5; gaps from just past touching to well inside the crowd's reach (twelve radii);
// slow walkers too, whom a neighbour's push could hold up before their final approach.
constexpr ArrivalCase kArrivalCases[] = {
    {0.2f, 0.5f, 0.0f},        {0.2f, 1.0f, 0.0f},  {0.2f, 2.0f, 0.1f},  {0.35f, 0.8f, 0.0f},
    {0.35f, 1.0f, 0.0f},       {0.35f, 2.5f, 0.3f}, {0.35f, 4.0f, 0.0f}, {0.5f, 1.1f, 0.0f},
    {0.5f, 2.0f, 0.2f},        {0.5f, 3.0f, 0.0f},  {0.5f, 5.5f, 0.0f},  {0.35f, 1.0f, 0.0f, 1.0f},
    {0.35f, 1.5f, 0.0f, 1.0f}, {0.5f, 2.0f, 0.0f, 1.5f},
};

TEST_F(NavLevelTest, AnAgentArrives_ThoughAnotherStandsJustBeyondItsDestination)
{
    for (const ArrivalCase& c : kArrivalCases) {
        SCOPED_TRACE(Describe(c));
        const glm::vec3 destination(2.0f, 0.0f, 0.0f);
        NavMeshAgent* standing = MakeAgent("Standing", destination + glm::vec3(c.gap, 0.0f, 0.0f));
        standing->radius = c.radius;
        NavMeshAgent* walker = MakeAgent("Walker", glm::vec3(-6.0f, 0.0f, 0.0f));
        walker->radius = c.radius;
        walker->stoppingDistance = c.stopping;
        walker->speed = c.speed;
        engine.Frame();
        ASSERT_TRUE(walker->SetDestination(destination));

        const int frames = RunUntil([&] { return walker->HasArrived(); }, 900);
        EXPECT_GT(frames, 0) << "stopped " << glm::distance(At(*walker), destination) << " m short, at speed "
                             << glm::length(walker->Velocity());
        EXPECT_LE(glm::distance(At(*walker), destination), c.stopping + 0.01f);
        EXPECT_EQ(walker->Velocity(), glm::vec3(0.0f));
        world.Destroy(&walker->Owner());
        world.Destroy(&standing->Owner());
        engine.Frame();
    }
}

TEST_F(NavLevelTest, AQueue_EachArrivesAtItsPlace_OneMetreBehindTheOneBefore)
{
    // Four places a metre apart, filled front first, each walker sent as the one before arrives.
    const glm::vec3 front(4.0f, 0.0f, 0.0f);
    std::vector<NavMeshAgent*> queue;
    for (int i = 0; i < 4; ++i) {
        const float t = static_cast<float>(i);
        NavMeshAgent* walker = MakeAgent("Visitor" + std::to_string(i), glm::vec3(-8.0f, 0.0f, -6.0f + 3.0f * t));
        walker->radius = 0.35f;
        queue.push_back(walker);
    }
    engine.Frame();
    for (size_t i = 0; i < queue.size(); ++i) {
        SCOPED_TRACE("place " + std::to_string(i));
        const glm::vec3 place = front - glm::vec3(static_cast<float>(i), 0.0f, 0.0f);
        ASSERT_TRUE(queue[i]->SetDestination(place));
        EXPECT_GT(RunUntil([&] { return queue[i]->HasArrived(); }, 900), 0)
            << glm::distance(At(*queue[i]), place) << " m short";
        EXPECT_LE(glm::distance(At(*queue[i]), place), 0.01f);
    }
}

TEST_F(NavLevelTest, AgentsSentSideBySide_SpreadApartOnTheWay_AndBothArrive)
{
    // Set off 0.8 m apart to places 0.8 m apart: on the way the crowd's separation spreads them
    // out (to about 3 m; left to their avoidance alone, to under 1.5 m), and at the end
    // each still comes to its own place.
    NavMeshAgent* a = MakeAgent("A", glm::vec3(-8.0f, 0.0f, -0.4f));
    NavMeshAgent* b = MakeAgent("B", glm::vec3(-8.0f, 0.0f, 0.4f));
    engine.Frame();
    ASSERT_TRUE(a->SetDestination(glm::vec3(8.0f, 0.0f, -0.4f)));
    ASSERT_TRUE(b->SetDestination(glm::vec3(8.0f, 0.0f, 0.4f)));
    float apartHalfWay = 0.0f;
    const int frames = RunUntil([&] {
        if (std::fabs(At(*a).x) < 1.0f) apartHalfWay = std::max(apartHalfWay, glm::distance(At(*a), At(*b)));
        return a->HasArrived() && b->HasArrived();
    });
    EXPECT_GT(frames, 0);
    EXPECT_GT(apartHalfWay, 2.0f);
    EXPECT_LE(glm::distance(At(*a), a->Destination()), 0.01f);
    EXPECT_LE(glm::distance(At(*b), b->Destination()), 0.01f);
}

struct HeadOnCase {
    float gap;        // metres: the doorway's width
    float radius;     // metres, of both walkers
    float sideOffset; // metres: how far off the doorway's middle each starts, to opposite sides
};

constexpr HeadOnCase kHeadOnCases[] = {
    {1.2f, 0.35f, 0.0f}, {1.4f, 0.4f, 0.0f}, {1.2f, 0.35f, 0.3f}, {2.0f, 0.45f, 0.2f}, {1.0f, 0.3f, 0.0f},
};

// Two walkers meeting head-on in a doorway, each bound for where the other started: neither
// steers aside into the other for good; both get through and arrive.
TEST_F(NavLevelTest, TwoWalkersHeadOnInADoorway_BothGetThroughAndArrive)
{
    for (const HeadOnCase& c : kHeadOnCases) {
        SCOPED_TRACE(fmt::format("doorway {} m, radius {}, starting {} m off its middle", c.gap, c.radius, c.sideOffset));
        const float half = 0.5f * c.gap;
        NavMeshObstacle* left = MakeObstacle("WallLeft", glm::vec3(0.0f, 0.0f, -half - 4.0f), glm::vec3(0.4f, 2.0f, 8.0f));
        NavMeshObstacle* right = MakeObstacle("WallRight", glm::vec3(0.0f, 0.0f, half + 4.0f), glm::vec3(0.4f, 2.0f, 8.0f));
        const glm::vec3 west(-5.0f, 0.0f, -c.sideOffset), east(5.0f, 0.0f, c.sideOffset);
        NavMeshAgent* a = MakeAgent("A", west);
        NavMeshAgent* b = MakeAgent("B", east);
        a->radius = b->radius = c.radius;
        RunFrames(3); // the walls cut into the mesh
        ASSERT_TRUE(a->SetDestination(east));
        ASSERT_TRUE(b->SetDestination(west));
        EXPECT_GT(RunUntil([&] { return a->HasArrived() && b->HasArrived(); }, 60 * 20), 0)
            << "A " << glm::distance(At(*a), east) << " m and B " << glm::distance(At(*b), west) << " m short";
        for (SceneObject* o : {&a->Owner(), &b->Owner(), &left->Owner(), &right->Owner()}) world.Destroy(o);
        RunFrames(3);
    }
}

} // namespace
} // namespace platform::testing
