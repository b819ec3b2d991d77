// Visitors stuck on a walk: one stranded on an island off the zoo's floor can reach neither its
// queue point, nor its aviary, nor its toilet, nor the exit. Each walk runs out after its time;
// the visitor gives back what it holds (the next visitor takes it), warns once naming itself, is
// counted once, and, stuck on the exit path too, is removed. One that arrives is never stuck.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "game/zoo/AviaryFixture.h"

namespace Game {
namespace {

inline const glm::vec3 kIsland{34.0f, 0.0f, 0.0f}; // 14 m beyond the floor's edge

class StuckVisitorTest : public ::testing::Test {
protected:
    StuckVisitorTest()
    {
        platform::SceneObject* island = zoo.world.CreateObject("Island");
        island->SetPosition(kIsland);
        island->AddComponent<platform::NavMeshSurface>()->size = {4.0f, 4.0f};
        zoo.engine.Frame(); // the island's mesh
    }

    // A visitor on the floor (at `position`) or on the island; each one's OnStuck is recorded.
    Customer* Make(glm::vec3 position)
    {
        Customer* customer = zoo.MakeCustomer(position);
        customer->OnStuck.Add([this](Customer& c) {
            stuck.push_back(c.Owner().Path());
            stuckAt = zoo.Now();
            stuckWhere = c.Owner().Position();
        });
        return customer;
    }
    Customer* Stranded() { return Make(kIsland); }

    // The time of a walk from `from` to `to`, as the visitor gets it.
    static double Limit(const Customer& customer, glm::vec3 from, glm::vec3 to)
    {
        const float speed = customer.Owner().GetComponent<platform::NavMeshAgent>()->speed;
        return Customer::WalkTimeout(glm::distance(from, to), speed);
    }
    // Runs to just short of `limit` seconds after `start`, then to just after it.
    void RunToJustBefore(double start, double limit) { zoo.RunSeconds(start + limit - 0.5 - zoo.Now()); }
    void RunPast(double start, double limit) { zoo.RunSeconds(start + limit + 0.5 - zoo.Now()); }
    size_t StuckWarnings(const Customer& customer)
    {
        return zoo.captured.Count(customer.Owner().Path() + ": stuck, did not reach its target");
    }

    // The last one stuck, stranded, is then stuck on the exit path too: removed after that walk's
    // time, counted from where and when it was sent there.
    void ExpectRemovedOnTheExitPath(platform::Ref<Customer> customer)
    {
        ASSERT_TRUE(customer) << "removed before it was sent to the exit";
        const double limit = Limit(*customer.Get(), stuckWhere, kExitPosition);
        RunToJustBefore(stuckAt, limit);
        ASSERT_TRUE(customer) << "removed before the exit walk's time was up";
        RunPast(stuckAt, limit);
        EXPECT_FALSE(customer);
        EXPECT_EQ(zoo.captured.Count("could not reach the exit"), 1u);
    }

    AviaryZoo zoo;
    std::vector<std::string> stuck; // the paths of the visitors that raised OnStuck, in order
    double stuckAt = 0.0;           // when the last one did, and where it stood
    glm::vec3 stuckWhere{0.0f};
};

TEST_F(StuckVisitorTest, InTheQueue_GivesBackItsPlace_TheNextMovesUp_ThenIsRemovedOnTheExitPath)
{
    Customer* lost = Stranded();
    Customer* next = Make({-6.0f, 0.0f, 0.0f});
    zoo.engine.Frame();
    const double start = zoo.Now();
    const glm::vec3 front = zoo.reception->_orderPoints[0]->Position();
    const double limit = Limit(*lost, kIsland, front);
    ASSERT_TRUE(zoo.reception->TryAddCustomerToQueue(lost));
    ASSERT_TRUE(zoo.reception->TryAddCustomerToQueue(next));

    RunToJustBefore(start, limit);
    EXPECT_EQ(zoo.reception->Queue(), (std::vector<Customer*>{lost, next})) << "stuck before its time was up";
    EXPECT_TRUE(stuck.empty());
    RunPast(start, limit);
    EXPECT_EQ(zoo.reception->Queue(), (std::vector<Customer*>{next}));
    EXPECT_EQ(stuck, (std::vector<std::string>{lost->Owner().Path()}));
    EXPECT_EQ(StuckWarnings(*lost), 1u);
    ASSERT_TRUE(zoo.RunUntil([&] { return glm::distance(next->Owner().Position(), front) < 0.3f; }))
        << "the next visitor moves up to the front";

    ExpectRemovedOnTheExitPath(lost);
    EXPECT_EQ(stuck.size(), 1u) << "counted once";
    EXPECT_EQ(zoo.reception->Queue(), (std::vector<Customer*>{next})) << "standing in the queue is not stuck";
}

TEST_F(StuckVisitorTest, OnItsWayToTheAviary_TheAviaryIsFreeAndClean_AndTakesTheNextVisitor)
{
    Aviary* aviary = zoo.Start(zoo.Build());
    Customer* lost = Stranded();
    zoo.engine.Frame();
    const double start = zoo.Now();
    const double limit = Limit(*lost, kIsland, aviary->Owner().Position());
    aviary->TryTakeCustomer(*lost);
    ASSERT_EQ(aviary->State(), EAviaryState::Occupied);

    RunToJustBefore(start, limit);
    EXPECT_EQ(aviary->CurrentCustomer(), lost);
    EXPECT_EQ(aviary->State(), EAviaryState::Occupied);
    RunPast(start, limit);
    EXPECT_EQ(aviary->State(), EAviaryState::Free);
    EXPECT_EQ(aviary->CurrentCustomer(), nullptr);
    EXPECT_EQ(AviaryZoo::DirtyCount(*aviary), 0) << "nobody visited: still clean";
    EXPECT_EQ(stuck, (std::vector<std::string>{lost->Owner().Path()}));
    EXPECT_EQ(StuckWarnings(*lost), 1u);

    Customer* next = Make({0.0f, 0.0f, 0.0f});
    zoo.engine.Frame();
    aviary->TryTakeCustomer(*next);
    EXPECT_EQ(aviary->CurrentCustomer(), next);
    ExpectRemovedOnTheExitPath(lost);
    EXPECT_EQ(stuck.size(), 1u) << "the visitor who got in is never counted";
}

TEST_F(StuckVisitorTest, OnItsWayToTheToilet_TheToiletIsFree_NoUseCounted_AndTakesTheNextVisitor)
{
    Aviary* aviary = zoo.Build();
    zoo.MakeToiletRoom(*aviary, 0, true);
    Toilet* toilet = zoo.toilet;
    ASSERT_EQ(toilet->State(), EToiletState::Free);
    Customer* lost = Stranded();
    zoo.engine.Frame();
    const double start = zoo.Now();
    const double limit = Limit(*lost, kIsland, toilet->Owner().Position());
    toilet->TakeCustomer(lost);
    ASSERT_EQ(toilet->State(), EToiletState::Used);

    RunToJustBefore(start, limit);
    EXPECT_EQ(toilet->CurrentCustomer(), lost);
    RunPast(start, limit);
    EXPECT_EQ(toilet->State(), EToiletState::Free);
    EXPECT_EQ(toilet->CurrentCustomer(), nullptr);
    EXPECT_EQ(toilet->CurrentUsage(), 0);
    EXPECT_EQ(stuck, (std::vector<std::string>{lost->Owner().Path()}));
    EXPECT_EQ(StuckWarnings(*lost), 1u);

    Customer* next = Make({-8.0f, 0.0f, 4.0f});
    zoo.engine.Frame();
    toilet->TakeCustomer(next);
    EXPECT_EQ(toilet->CurrentCustomer(), next);
    ExpectRemovedOnTheExitPath(lost);
    EXPECT_EQ(toilet->CurrentUsage(), 1) << "the next visitor's use, and only it, is counted";
    EXPECT_EQ(stuck.size(), 1u);
}

TEST_F(StuckVisitorTest, AWholeVisitThatArrivesEachTime_IsNeverStuck)
{
    // Queue, aviary, toilet and exit, each reached: removed at the exit, no warning, no count.
    Aviary* aviary = zoo.Start(zoo.Build());
    aviary->_customerInteractTime = 1.0f;
    zoo.MakeToiletRoom(*aviary, 0, true);
    Customer* visitor = Make({-6.0f, 0.0f, 0.0f});
    const platform::Ref<Customer> walking(visitor);
    zoo.engine.Frame();
    ASSERT_TRUE(zoo.reception->TryAddCustomerToQueue(visitor));
    zoo.RunSeconds(40.0); // standing at the front far beyond its walk's time
    ASSERT_EQ(zoo.reception->Queue(), (std::vector<Customer*>{visitor}));
    zoo.reception->LeaveQueue(*visitor);
    aviary->TryTakeCustomer(*visitor);
    ASSERT_TRUE(zoo.RunUntil([&] { return !walking; }, 60 * 120));
    EXPECT_TRUE(stuck.empty());
    EXPECT_EQ(zoo.captured.Count("stuck"), 0u);
    EXPECT_EQ(zoo.captured.Count("could not reach"), 0u);
}

} // namespace
} // namespace Game
