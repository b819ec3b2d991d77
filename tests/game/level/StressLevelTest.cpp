// The stress level (about 500 walkers in districts of a desk, aviaries and toilets each) left to run for game minutes: every agent
// sent somewhere gets there or at least keeps going, nobody with a destination still ahead of it
// stands still for a game minute, and about 500 of them walk at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/Object.h"
#include "core/SceneObject.h"
#include "engine/Engine.h"
#include "game/level/ShippedLevelFixture.h"
#include "game/zoo/Customer.h"
#include "game/zoo/CustomersManager.h"
#include "game/zoo/Reception.h"
#include "nav/NavMeshAgent.h"

namespace Game::testing {
namespace {

constexpr double kStillLimitSeconds = 60.0; // a game minute
constexpr float kProgressMetres = 0.5f;     // moving less than this is standing still

// When each agent last made progress: its position and the time then. An agent that has
// arrived, has no destination or was stopped on purpose is at rest, not stuck, and starts afresh.
class StillWatch {
public:
    void Sample(const std::vector<platform::NavMeshAgent*>& agents, double now)
    {
        for (platform::NavMeshAgent* agent : agents) {
            const glm::vec3 at = agent->Owner().Position();
            auto [found, added] = _marks.try_emplace(agent, Mark{agent, at, now});
            Mark& mark = found->second;
            const bool seeking = agent->HasPath() && !agent->HasArrived() && !agent->IsStopped();
            // The same address may hold a newer agent than the one marked.
            if (added || mark.agent.Get() != agent || !seeking ||
                std::hypot(at.x - mark.at.x, at.z - mark.at.z) > kProgressMetres) {
                mark = Mark{agent, at, now};
                continue;
            }
            if (now - mark.since >= kStillLimitSeconds && !mark.reported) {
                mark.reported = true;
                const glm::vec3 to = agent->Destination();
                stuck.push_back(agent->Owner().Path() + " at (" + std::to_string(at.x) + ", " + std::to_string(at.z) +
                                ") for (" + std::to_string(to.x) + ", " + std::to_string(to.z) + ")" +
                                (agent->IsPathPartial() ? ", unreachable" : ""));
            }
        }
    }

    std::vector<std::string> stuck;

private:
    struct Mark {
        platform::Ref<platform::NavMeshAgent> agent;
        glm::vec3 at;
        double since;
        bool reported = false;
    };
    std::unordered_map<const platform::NavMeshAgent*, Mark> _marks;
};

TEST(StressLevelTest, ForFourGameMinutes_NobodyWithADestinationStandsStillForAMinute_AndAbout500Walk)
{
    ShippedLevel stress("levels/stress.json");
    platform::Engine& engine = stress.engine;
    ASSERT_TRUE(stress.Load());
    const std::vector<CustomersManager*> spawners = AllInScene<CustomersManager>(stress.world, false);
    ASSERT_GE(spawners.size(), 6u) << "districts";
    ASSERT_EQ(spawners.size(), AllInScene<Reception>(stress.world, false).size()) << "a spawner at each desk";

    constexpr int kFramesPerSecond = 60;
    constexpr int kFrames = 4 * 60 * kFramesPerSecond;
    constexpr int kSampleEvery = 10;
    StillWatch watch;
    int mostWalking = 0;
    for (int frame = 1; frame <= kFrames; ++frame) {
        engine.Frame();
        if (frame % kSampleEvery != 0) continue;
        std::vector<platform::NavMeshAgent*> walking;
        for (platform::NavMeshAgent* agent : AllInScene<platform::NavMeshAgent>(stress.world, false)) {
            if (agent->IsActiveAndEnabled() && agent->IsOnNavMesh()) walking.push_back(agent);
        }
        mostWalking = std::max(mostWalking, static_cast<int>(walking.size()));
        watch.Sample(walking, static_cast<double>(frame) / kFramesPerSecond);
    }

    std::string firstStuck;
    for (size_t i = 0; i < std::min<size_t>(watch.stuck.size(), 5); ++i) firstStuck += "\n  " + watch.stuck[i];
    EXPECT_TRUE(watch.stuck.empty()) << watch.stuck.size() << " stood still for a minute, among them:" << firstStuck;
    EXPECT_GE(mostWalking, 450) << "visitors, animals and bots in the crowd at once";
    EXPECT_LE(mostWalking, 650);
    int spawned = 0, stuckVisitors = 0;
    for (const CustomersManager* spawner : spawners) {
        EXPECT_GE(spawner->SpawnedCount(), 20) << spawner->Owner().Path() << ": its desk keeps serving";
        spawned += spawner->SpawnedCount();
        stuckVisitors += spawner->StuckCustomers();
    }
    EXPECT_EQ(stuckVisitors, 0) << "of " << spawned << " visitors";
    const int live = static_cast<int>(AllInScene<Customer>(stress.world, false).size());
    EXPECT_GE(spawned - live, spawned / 3) << "visitors leave by the exit";
}

} // namespace
} // namespace Game::testing
