// A frame of the navigation allocates nothing: walking agents, a changed parameter and arrivals
// included. Counted through the replaced global operator new of the test support.
#include <string>
#include <vector>

#include "support/AllocationCounter.h"
#include "NavFixture.h"

namespace platform::testing {
namespace {

TEST_F(NavLevelTest, AFrameOfWalkingAgents_AllocatesNothing)
{
    MakeObstacle("Box", glm::vec3(0.0f), glm::vec3(3.0f, 2.0f, 3.0f));
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 30; ++i) {
        const float t = static_cast<float>(i);
        NavMeshAgent* agent = MakeAgent("Agent" + std::to_string(i), glm::vec3(-9.0f + 0.6f * t, 0.0f, -8.0f));
        agent->stoppingDistance = (i % 2) ? 0.5f : 0.0f;
        agents.push_back(agent);
    }
    engine.Frame();
    for (size_t i = 0; i < agents.size(); ++i) {
        const float t = static_cast<float>(i);
        // The near ones arrive during the count, the far ones keep walking through it.
        const float z = (i % 3 == 0) ? -7.0f : 8.0f;
        ASSERT_TRUE(agents[i]->SetDestination(glm::vec3(9.0f - 0.6f * t, 0.0f, z)));
    }
    nav.Update(kFrameSeconds);

    const std::size_t before = testing_support::HeapAllocations();
    for (int frame = 0; frame < 120; ++frame) {
        if (frame == 30) agents[1]->speed = 2.0f;
        if (frame == 60) agents[2]->SetStopped(true);
        nav.Update(kFrameSeconds);
    }
    const std::size_t made = testing_support::HeapAllocations() - before;
    EXPECT_EQ(made, 0u);
    int arrived = 0;
    for (NavMeshAgent* agent : agents) arrived += agent->HasArrived() ? 1 : 0;
    EXPECT_GT(arrived, 0) << "arrivals happened while counting";
    EXPECT_TRUE(agents[4]->HasPath()) << "and walks went on";
}

} // namespace
} // namespace platform::testing
