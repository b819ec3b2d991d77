/*
 * Runs the customer spawner inside a small simulated zoo and checks when visitors appear, where
 * they stand, which template they come from and how an opened place is filled again. The Spawner
 * helper builds the zoo, fills in the manager's templates, spawn point and interval, and injects
 * the container last; the tests then step frames and compare the manager's counters with the
 * reception's queue. No test makes anyone serve at the desk, so the number of queue points caps
 * how many visitors come until one leaves or gets stuck.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <set>
#include <string>
#include <vector>

#include "game/zoo/CustomersManager.h"
#include "game/zoo/VisitorFixture.h"
#include "nav/NavMeshSurface.h"

namespace Game {
namespace {

// The spawner in the small zoo, with every outfit, spawning at `interval`.
class Spawner {
public:
    // No frame runs between adding the component and the injection at the end, so the manager's
    // first frame already sees its full set-up. A test that changes a field right after
    // construction also gets in before that frame.
    explicit Spawner(int queuePoints = 3, float interval = 3.0f, uint64_t seed = 1) : zoo(queuePoints, seed)
    {
        platform::SceneObject* spawnPoint = zoo.world.CreateObject("SpawnPoint");
        spawnPoint->SetPosition(kSpawnPosition);
        manager = zoo.world.CreateObject("Customers")->AddComponent<CustomersManager>();
        // The list keeps the order of kCustomerTemplates, which the one-template test needs: after
        // it cuts the list to one entry, index 0 is still kCustomerTemplates[0].
        for (const std::string_view name : kCustomerTemplates) {
            manager->_customerPrefabs.emplace_back(
                FindOrBuildCustomerTemplate(zoo.world, name)->GetComponent<Customer>());
        }
        manager->_spawnPoint = spawnPoint;
        manager->_spawnInterval = interval;
        zoo.container.Inject(*manager);
    }

    // Looks under the spawner's object rather than in the queue, so a visitor who gave up its
    // place still shows here until its object is removed.
    std::vector<Customer*> Visitors() const { return manager->Owner().GetComponentsInChildren<Customer>(); }

    VisitorZoo zoo;
    CustomersManager* manager = nullptr;
};

TEST(CustomersManagerTest, ThreeQueuePoints_NobodyServing_VisitorsAt0_3And6Seconds_ThenItWaits)
{
    Spawner spawner;
    const double start = spawner.zoo.Now();
    std::vector<double> createdAt;
    // Twenty seconds at 60 frames a second. A fourth visitor would be due at 9 seconds, so a
    // spawner that ignored the full queue would be caught.
    for (int frame = 0; frame < 60 * 20; ++frame) {
        spawner.zoo.engine.Frame();
        while (createdAt.size() < static_cast<size_t>(spawner.manager->SpawnedCount())) {
            createdAt.push_back(spawner.zoo.Now() - start);
        }
    }
    ASSERT_EQ(createdAt.size(), 3u);
    const double expected[] = {0.0, 3.0, 6.0};
    // The time is read after the frame that spawned the visitor, hence a tolerance of one and a
    // half frames, 0.025 seconds.
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(createdAt[i], expected[i], 1.5 / 60.0) << "visitor " << i;
    EXPECT_EQ(spawner.Visitors().size(), 3u);
    EXPECT_TRUE(spawner.zoo.reception->OrderIsFull());

    // Each stands at the point of its place, in the order they came.
    const std::vector<Customer*> queue = spawner.zoo.reception->Queue();
    ASSERT_EQ(queue.size(), 3u);
    for (size_t i = 0; i < queue.size(); ++i) {
        const glm::vec3 point = spawner.zoo.reception->_orderPoints[i]->Position();
        EXPECT_LT(glm::distance(queue[i]->Owner().Position(), point), 0.3f) << "place " << i;
    }
}

TEST(CustomersManagerTest, VisitorsAppearAtTheSpawnPoint_UnderTheSpawner_WithTheRegistryInjected)
{
    Spawner spawner;
    spawner.zoo.engine.Frame();
    const std::vector<Customer*> visitors = spawner.Visitors();
    ASSERT_EQ(visitors.size(), 1u);
    EXPECT_LT(glm::distance(visitors[0]->Owner().Position(), kSpawnPosition), 0.5f);
    EXPECT_EQ(visitors[0]->_mapInfo, spawner.zoo.zoo);
}

TEST(CustomersManagerTest, AFullQueue_APlaceFreed_TheNextVisitorComesAtOnce_AndTakesThatPlace)
{
    // A visitor whose object goes (here: sent out and removed at the exit) frees its place; the
    // spawner, which has long waited out its interval, fills it the next frame it finds room.
    Spawner spawner(2, 1.0f);
    // The two places fill at about 0 and 1 second, so by 5 seconds the next visitor is long
    // overdue.
    spawner.zoo.RunSeconds(5.0);
    ASSERT_EQ(spawner.manager->SpawnedCount(), 2);
    Customer* front = spawner.zoo.reception->Queue().front();
    // The Ref turns empty once the visitor's object is gone, which is what the wait below tests; a
    // plain pointer could not show that.
    platform::Ref<Customer> leaving = front;
    front->MoveToExit();
    ASSERT_TRUE(spawner.zoo.RunUntil([&] { return !leaving; }));
    spawner.zoo.engine.Frame();
    EXPECT_EQ(spawner.manager->SpawnedCount(), 3);
    EXPECT_TRUE(spawner.zoo.reception->OrderIsFull());
    // Three more intervals with the queue full again: the time spent waiting must not be paid out
    // as extra visitors.
    spawner.zoo.RunSeconds(3.0);
    EXPECT_EQ(spawner.manager->SpawnedCount(), 3);
}

TEST(CustomersManagerTest, AVisitorStuckOnItsWay_IsCountedOnce_AndItsPlaceGoesToTheNext_WhoIsNotCounted)
{
    // The first visitor appears on an island off the floor and never reaches its queue point.
    Spawner spawner(1, 1.0f);
    const glm::vec3 island{34.0f, 0.0f, 0.0f};
    platform::SceneObject* islandObject = spawner.zoo.world.CreateObject("Island");
    islandObject->SetPosition(island);
    // The visitor needs walkable ground under it but no route to the queue, and a separate small
    // surface gives both.
    islandObject->AddComponent<platform::NavMeshSurface>()->size = {4.0f, 4.0f};
    spawner.manager->_spawnPoint->SetPosition(island);
    spawner.zoo.engine.Frame();
    ASSERT_EQ(spawner.manager->SpawnedCount(), 1);
    spawner.manager->_spawnPoint->SetPosition(kSpawnPosition); // the next ones come on the floor
    EXPECT_EQ(spawner.manager->StuckCustomers(), 0);

    ASSERT_TRUE(spawner.zoo.RunUntil([&] { return spawner.manager->StuckCustomers() > 0; }, 60 * 90));
    EXPECT_EQ(spawner.manager->StuckCustomers(), 1);
    spawner.zoo.engine.Frame();
    EXPECT_EQ(spawner.manager->SpawnedCount(), 2) << "the place it gave back is filled at once";
    const std::vector<Customer*> queue = spawner.zoo.reception->Queue();
    ASSERT_EQ(queue.size(), 1u);
    EXPECT_LT(glm::distance(queue[0]->Owner().Position(), kSpawnPosition), 0.5f) << "the newcomer holds it";

    spawner.zoo.RunSeconds(90.0); // the first is removed on its way out; the newcomer waits at the desk
    // Comparing the children with the queue shows both that the stuck visitor's object is gone and
    // that the newcomer kept its place.
    EXPECT_EQ(spawner.Visitors(), queue);
    EXPECT_EQ(spawner.manager->StuckCustomers(), 1);
    EXPECT_EQ(spawner.manager->SpawnedCount(), 2);
}

TEST(CustomersManagerTest, Templates_PickedFromTheSeededSource_AllOutfitsCome_AndASeedRepeatsItsVisitors)
{
    const auto outfits = [](uint64_t seed) {
        // Forty places at 0.05 seconds apart: the last visitor is due at 39 * 0.05 = 1.95 seconds,
        // and the run lasts 2.5. A fresh zoo for each call makes the seed the one thing that
        // differs.
        Spawner spawner(40, 0.05f, seed);
        spawner.zoo.RunSeconds(40 * 0.05 + 0.5);
        std::vector<std::string> names;
        for (const Customer* visitor : spawner.zoo.reception->Queue()) names.push_back(visitor->Owner().Name());
        return names;
    };
    const std::vector<std::string> first = outfits(7);
    ASSERT_EQ(first.size(), 40u);
    // The set drops repeats, so its size equals the template count when each outfit came at least
    // once. This depends on seed 7: another seed or another order of draws may need the numbers
    // chosen anew.
    EXPECT_EQ(std::set<std::string>(first.begin(), first.end()).size(), kCustomerTemplates.size());
    EXPECT_EQ(outfits(7), first);
    EXPECT_NE(outfits(8), first);
}

TEST(CustomersManagerTest, WithoutAReception_NobodyComes_AndOneWarningSaysWhy)
{
    Spawner spawner;
    spawner.zoo.zoo->MainReception = nullptr;
    spawner.zoo.RunSeconds(10.0);
    EXPECT_EQ(spawner.manager->SpawnedCount(), 0);
    EXPECT_TRUE(spawner.Visitors().empty());
    // Ten seconds are some 600 frames without a desk, so a count of 1 shows that the warning is
    // not repeated per frame.
    EXPECT_EQ(spawner.zoo.captured.Count("no visitors come without a reception"), 1u);
}

TEST(CustomersManagerTest, ItsOwnReception_TakesItsVisitors_EvenWithoutAMainReception)
{
    // A zoo with several desks: this spawner feeds the second one, the main desk gets nobody.
    Spawner spawner(3, 1.0f);
    Reception* own = spawner.zoo.world.CreateObject("SecondReception")->AddComponent<Reception>();
    for (int i = 0; i < 2; ++i) {
        platform::SceneObject* point = spawner.zoo.world.CreateObject("QueuePoint", &own->Owner());
        point->SetPosition({-2.0f * static_cast<float>(i), 0.0f, 5.0f});
        own->_orderPoints.emplace_back(point);
    }
    spawner.manager->_reception = own;
    // With the main desk unset, visitors can come only through the manager's own _reception.
    spawner.zoo.zoo->MainReception = nullptr;
    spawner.zoo.RunSeconds(5.0);
    EXPECT_EQ(spawner.manager->SpawnedCount(), 2) << "its desk has two places and nobody serves";
    EXPECT_EQ(own->Queue().size(), 2u);
    EXPECT_TRUE(spawner.zoo.reception->Queue().empty());
    EXPECT_EQ(spawner.zoo.captured.Count("no visitors come without"), 0u);
}

TEST(CustomersManagerTest, ATemplateListOfOne_AlwaysGivesThatTemplate)
{
    Spawner spawner(5, 0.5f);
    spawner.manager->_customerPrefabs.resize(1);
    // Five visitors half a second apart: the last is due at 2 seconds, inside these 3.
    spawner.zoo.RunSeconds(3.0);
    ASSERT_EQ(spawner.manager->SpawnedCount(), 5);
    for (const Customer* visitor : spawner.Visitors()) EXPECT_EQ(visitor->Owner().Name(), kCustomerTemplates[0]);
}

} // namespace
} // namespace Game
