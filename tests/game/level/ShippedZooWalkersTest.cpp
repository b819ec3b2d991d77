// The shipped zoo with everything bought, left to run for game minutes: the visitors, animals and
// bots keep out of each other and out of the walls and the desk (each stands on the walkable
// mesh), nobody gets stuck, and visitors keep coming and leaving.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/SceneObject.h"
#include "core/World.h"
#include "engine/Engine.h"
#include "game/economy/TackingMoneyZone.h"
#include "game/level/ShippedLevelFixture.h"
#include "game/zoo/Customer.h"
#include "game/zoo/CustomersManager.h"
#include "nav/NavMeshAgent.h"
#include "nav/NavSystem.h"

namespace Game::testing {
namespace {

float FlatDistance(glm::vec3 a, glm::vec3 b)
{
    return std::hypot(a.x - b.x, a.z - b.z);
}

TEST(ShippedZooWalkersTest, EverythingBought_ForSixGameMinutes_WalkersKeepApartAndOnTheFloor_AndTheZooFlows)
{
    ShippedLevel zoo;
    ASSERT_TRUE(zoo.Load());
    platform::Engine& engine = zoo.engine;
    platform::World& world = zoo.world;
    // Every zone paid, the receptionist's too, so the desk serves itself; then the zoo as it loads.
    for (TackingMoneyZone* zone : AllInScene<TackingMoneyZone>(world, true)) zone->Buy();
    ASSERT_TRUE(zoo.Load());
    const std::vector<CustomersManager*> spawners = AllInScene<CustomersManager>(world, false);
    ASSERT_EQ(spawners.size(), 1u);

    constexpr int kFrames = 6 * 60 * 60;
    constexpr int kSampleEvery = 15;
    int tooClose = 0, offTheFloor = 0, mostWalkers = 0;
    std::string firstTooClose, firstOffTheFloor;
    platform::NavSystem& nav = engine.GetNav();
    for (int frame = 1; frame <= kFrames; ++frame) {
        engine.Frame();
        if (frame % kSampleEvery != 0 || frame < 60) continue;
        std::vector<const platform::NavMeshAgent*> walkers;
        for (const platform::NavMeshAgent* agent : AllInScene<platform::NavMeshAgent>(world, false)) {
            if (agent->IsActiveAndEnabled() && agent->IsOnNavMesh()) walkers.push_back(agent);
        }
        mostWalkers = std::max(mostWalkers, static_cast<int>(walkers.size()));
        for (size_t i = 0; i < walkers.size(); ++i) {
            const glm::vec3 at = walkers[i]->Owner().Position();
            glm::vec3 onFloor;
            if (!nav.SamplePosition(at, 0.5f, onFloor) || FlatDistance(at, onFloor) > 0.05f) {
                if (offTheFloor++ == 0) firstOffTheFloor = walkers[i]->Owner().Name() + " at frame " + std::to_string(frame);
            }
            for (size_t j = i + 1; j < walkers.size(); ++j) {
                // The crowd keeps two agents the sum of their radii apart; closer than three
                // quarters of it, one body stands a good way inside the other.
                const float least = 0.75f * (walkers[i]->radius + walkers[j]->radius);
                if (FlatDistance(at, walkers[j]->Owner().Position()) < least && tooClose++ == 0) {
                    firstTooClose = walkers[i]->Owner().Name() + " and " + walkers[j]->Owner().Name() + " at frame " +
                                    std::to_string(frame);
                }
            }
        }
    }
    EXPECT_EQ(tooClose, 0) << "first: " << firstTooClose;
    EXPECT_EQ(offTheFloor, 0) << "first: " << firstOffTheFloor;
    EXPECT_GE(mostWalkers, 8) << "visitors, animals and both bots";
    const CustomersManager& spawner = *spawners.front();
    EXPECT_EQ(spawner.StuckCustomers(), 0);
    const int live = static_cast<int>(AllInScene<Customer>(world, false).size());
    // A zoo that jams holds its first handful of visitors (three queueing, one per aviary and
    // toilet); a flowing one takes one about every 12 s, however the paths fall on the mesh.
    EXPECT_GE(spawner.SpawnedCount(), 24);
    EXPECT_GE(spawner.SpawnedCount() - live, 18) << "visitors left by the exit";
}

} // namespace
} // namespace Game::testing
