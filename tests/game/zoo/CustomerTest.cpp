/*
 * Drives one visitor in a small zoo through game time and checks what it shows and where it goes.
 * A visit begins with OnEnterTheRoom, which starts cheering, clapping and looking at animals, and
 * OnExitTheRoom or the end of its duration stops them; the tests read this from the animator's
 * flags and the visitor's rotation. The walking tests use MoveTo and MoveToExit and watch the
 * position, the log and whether the visitor still exists. Since MoveToExit ends in removal, those
 * tests hold the visitor through a Ref, which turns empty when it is gone.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "anim/Animator.h"
#include "game/zoo/CustomerAnimatorController.h"
#include "game/zoo/VisitorFixture.h"

namespace Game {
namespace {

class CustomerTest : public ::testing::Test {
protected:
    // The frame lets the new visitor start up before a test gives it orders.
    CustomerTest() : customer(zoo.MakeCustomer({0.0f, 0.0f, 0.0f})) { zoo.engine.Frame(); }

    platform::Animator& Animator() { return *customer->Owner().GetComponentInChildren<platform::Animator>(); }
    bool Happy() { return Animator().GetBool(CustomerAnimatorController::kHappy); }
    bool Clapping() { return Animator().GetBool(CustomerAnimatorController::kClapping); }
    // Runs until `seconds` after `start` and reads both flags there.
    std::pair<bool, bool> FlagsAt(double start, double seconds)
    {
        // Runs only the time still missing, so successive samples do not add up their errors: at
        // 0.1 s, asking for 2.4 s runs 2.3 s. Calls with the same start must therefore come in
        // rising order.
        zoo.RunSeconds(start + seconds - zoo.Now());
        return {Happy(), Clapping()};
    }
    // An animal without an area: it rests where it is put.
    Game::Animal* MakeAnimal(const char* name, glm::vec3 position)
    {
        platform::SceneObject* animal = zoo.world.CreateObject(name);
        animal->SetPosition(position);
        return animal->AddComponent<Game::Animal>();
    }
    // Degrees between the visitor's forward and the way to `point`, on the ground.
    float AngleTo(glm::vec3 point)
    {
        const glm::vec3 forward = customer->Owner().Rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
        // The height is dropped so that only the heading counts. The point must not lie straight
        // above or below the visitor, as a zero vector cannot be normalized.
        glm::vec3 way = point - customer->Owner().Position();
        way.y = 0.0f;
        // Rounding can push the dot product of two unit vectors slightly past 1, where acos gives
        // NaN; the clamp prevents that.
        return glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(forward), glm::normalize(way)), -1.0f, 1.0f)));
    }

    // Must be declared before customer, which the constructor makes from it: members are
    // initialised in the order of declaration.
    VisitorZoo zoo;
    Customer* customer;
};

TEST_F(CustomerTest, AVisit_HappyThroughout_ClappingInTheSecondHalf_BothOffAtTheEnd)
{
    const double start = zoo.Now();
    customer->OnEnterTheRoom(std::vector<platform::Ref<Game::Animal>>{}, 5.0f);
    struct Case {
        double at; // seconds into the visit
        bool happy;
        bool clapping;
    };
    // A 5 s visit has its middle at 2.5 s, so the samples lie 0.1 s to either side of it and of
    // the end. The one at 8 s shows that nothing starts again.
    const Case cases[] = {{0.1, true, false}, {2.4, true, false}, {2.6, true, true}, {4.9, true, true},
                          {5.1, false, false}, {8.0, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("{} s into the visit", c.at));
        EXPECT_EQ(FlagsAt(start, c.at), std::make_pair(c.happy, c.clapping));
    }
}

TEST_F(CustomerTest, ExitDuringTheFirstHalf_ClearsBothAtOnce_AndNeitherComesBack)
{
    const double start = zoo.Now();
    customer->OnEnterTheRoom(std::vector<platform::Ref<Game::Animal>>{}, 5.0f);
    FlagsAt(start, 1.0);
    customer->OnExitTheRoom();
    EXPECT_FALSE(Happy());
    EXPECT_FALSE(Clapping());
    // The visit would have begun clapping at 2.5 s and ended at 5 s. The samples fall after the
    // first, between the two and after the second, so a timer left running would show.
    for (const double at : {2.6, 4.0, 6.0}) {
        SCOPED_TRACE(fmt::format("{} s after the start", at));
        EXPECT_EQ(FlagsAt(start, at), std::make_pair(false, false));
    }
}

TEST_F(CustomerTest, ExitInTheSecondHalf_ClearsClappingToo)
{
    const double start = zoo.Now();
    customer->OnEnterTheRoom(std::vector<platform::Ref<Game::Animal>>{}, 5.0f);
    // Asserted first, as clearing the clapping means something only if it was on.
    ASSERT_EQ(FlagsAt(start, 3.0), std::make_pair(true, true));
    customer->OnExitTheRoom();
    EXPECT_EQ(std::make_pair(Happy(), Clapping()), std::make_pair(false, false));
}

TEST_F(CustomerTest, EnteringTwice_TheFirstVisitsTimingIsDropped)
{
    // The first visit (5 s) would clap from 2.5 s and stop at 5 s; the second, begun at 2 s,
    // claps from 4.5 s and stops at 7 s.
    const double start = zoo.Now();
    customer->OnEnterTheRoom(std::vector<platform::Ref<Game::Animal>>{}, 5.0f);
    FlagsAt(start, 2.0);
    customer->OnEnterTheRoom(std::vector<platform::Ref<Game::Animal>>{}, 5.0f);
    // The samples are taken where the two timings disagree: at 3 s the first visit would already
    // clap, and at 5.5 s it would already have switched both flags off.
    EXPECT_EQ(FlagsAt(start, 3.0), std::make_pair(true, false));
    EXPECT_EQ(FlagsAt(start, 4.6), std::make_pair(true, true));
    EXPECT_EQ(FlagsAt(start, 5.5), std::make_pair(true, true));
    EXPECT_EQ(FlagsAt(start, 7.1), std::make_pair(false, false));
}

TEST_F(CustomerTest, Watching_TurnsToTheNearestAnimal_AndFollowsWhenAnotherComesNearer)
{
    // The farther animal, 6 m behind the visitor, is listed first, so turning to the one 4 m to
    // the right shows that distance decides and not the order.
    platform::SceneObject* far = &MakeAnimal("Far", {0.0f, 0.0f, -6.0f})->Owner();
    platform::SceneObject* near = &MakeAnimal("Near", {4.0f, 0.0f, 0.0f})->Owner();
    customer->OnEnterTheRoom({far->GetComponent<Game::Animal>(), near->GetComponent<Game::Animal>()}, 5.0f);
    zoo.RunSeconds(0.3);
    EXPECT_LT(AngleTo(near->Position()), 5.0f);

    // 2 m away against 4 m for the other, and on the opposite side, so the visitor has to turn
    // right round.
    far->SetPosition({-2.0f, 0.0f, 0.0f}); // now the nearer one
    zoo.RunSeconds(0.8);                 // the next look comes within half a second, and takes 0.2 s
    EXPECT_LT(AngleTo(far->Position()), 5.0f);

    customer->OnExitTheRoom(); // no more looks
    // One metre straight along z, nearer than the other and a quarter turn away from it: one more
    // look would swing the visitor far beyond 5 degrees.
    near->SetPosition({0.0f, 0.0f, 1.0f});
    zoo.RunSeconds(1.5);
    EXPECT_LT(AngleTo(far->Position()), 5.0f);
}

TEST_F(CustomerTest, Watching_TwoAnimalsAsNear_TheFirstListedWins_AndNoAnimalsMeansNoTurn)
{
    const glm::quat before = customer->Owner().Rotation();
    customer->OnEnterTheRoom(std::vector<platform::Ref<Game::Animal>>{}, 2.0f);
    // Still inside the 2 s visit, so Happy is expected to be on.
    zoo.RunSeconds(1.5);
    EXPECT_TRUE(Happy()); // cheering runs without animals
    const glm::quat after = customer->Owner().Rotation();
    // A quaternion and its negative describe the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(before, after)), 1.0f, 1e-4f);

    // Both animals are exactly 3 m away, so only their order in the list can decide.
    Game::Animal* left = MakeAnimal("Left", {-3.0f, 0.0f, 0.0f});
    Game::Animal* right = MakeAnimal("Right", {3.0f, 0.0f, 0.0f});
    customer->OnEnterTheRoom({left, right}, 2.0f);
    zoo.RunSeconds(0.4);
    EXPECT_LT(AngleTo(left->Owner().Position()), 5.0f);
}

TEST_F(CustomerTest, MoveState_IsSpeedOverTopSpeed_HeldToZeroToOne)
{
    struct Case {
        float velocity; // metres per second
        float speed;    // the configured top speed
        float expected;
    };
    // The ratio is capped at 1, as 6 / 2.5 = 2.4 shows, and a top speed of zero gives 0 instead of
    // a division by zero.
    const Case cases[] = {{0.0f, 2.5f, 0.0f}, {1.25f, 2.5f, 0.5f}, {2.5f, 2.5f, 1.0f},
                          {6.0f, 2.5f, 1.0f}, {3.0f, 0.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("velocity {}, speed {}", c.velocity, c.speed));
        EXPECT_FLOAT_EQ(CustomerAnimatorController::MoveSpeed(c.velocity, c.speed), c.expected);
    }
}

TEST_F(CustomerTest, MoveState_FollowsTheWalk_AndIsZeroOnceArrived)
{
    bool arrived = false;
    customer->MoveTo({8.0f, 0.0f, 0.0f}, [&] { arrived = true; });
    zoo.RunSeconds(1.0);
    // One second into an 8 m walk the visitor should be close to its top speed, so the ratio is
    // near 1.
    EXPECT_GT(Animator().GetFloat(CustomerAnimatorController::kMoveState), 0.8f);
    ASSERT_TRUE(zoo.RunUntil([&] { return arrived; }));
    zoo.RunSeconds(0.5);
    EXPECT_LT(Animator().GetFloat(CustomerAnimatorController::kMoveState), 0.05f);
}

TEST_F(CustomerTest, MoveToExit_WalksToTheExitPoint_AndIsRemovedThere)
{
    // The raw pointer must not be used after the removal; the Ref can be asked whether the visitor
    // still exists.
    platform::Ref<Customer> leaving = customer;
    customer->MoveToExit();
    float nearest = glm::distance(customer->Owner().Position(), kExitPosition);
    const bool removed = zoo.RunUntil([&] {
        // Keeps the smallest distance seen while the visitor exists, since its position cannot be
        // read once it is gone.
        if (Customer* c = leaving.Get()) nearest = std::min(nearest, glm::distance(c->Owner().Position(), kExitPosition));
        return !leaving;
    });
    EXPECT_TRUE(removed);
    EXPECT_LT(nearest, 0.5f); // removed at the exit, not on the way
}

// Two visitors reaching the exit point at once from either side push against each other short
// of it: both still leave there, long before the timeout, and nobody is reported stuck.
TEST_F(CustomerTest, MoveToExit_TwoArrivingTogether_BothLeaveAtTheExit_WithoutAWarning)
{
    // They start 6 m from the exit on opposite sides, so they arrive at the same moment. The
    // fixture's own visitor gets no order and takes no part.
    std::vector<platform::Ref<Customer>> leaving{zoo.MakeCustomer(kExitPosition + glm::vec3(0.0f, 0.0f, 6.0f)),
                                                 zoo.MakeCustomer(kExitPosition - glm::vec3(0.0f, 0.0f, 6.0f))};
    zoo.engine.Frame();
    for (const auto& visitor : leaving) visitor->MoveToExit();
    // Starts above any distance in this walk, so the first sample replaces it.
    std::vector<float> nearest(leaving.size(), 100.0f);
    const bool removed = zoo.RunUntil([&] {
        bool any = false;
        for (size_t i = 0; i < leaving.size(); ++i) {
            if (Customer* c = leaving[i].Get()) {
                nearest[i] = std::min(nearest[i], glm::distance(c->Owner().Position(), kExitPosition));
                any = true;
            }
        }
        return !any;
    }, 6 * 60);
    EXPECT_TRUE(removed) << "both gone within 6 s of a 2.4 s walk";
    // Being blocked by the other, a visitor may leave from anywhere within kExitReach; the 0.05 m
    // allows for positions being read only between frames.
    for (const float distance : nearest) EXPECT_LE(distance, Customer::kExitReach + 0.05f);
    EXPECT_EQ(zoo.captured.Count("could not reach the exit"), 0u);
}

// The callback of the first walk must not run, or a visitor on its way out would be treated as
// having arrived where it was first sent.
TEST_F(CustomerTest, MoveToExit_ReplacesTheWalkInProgress)
{
    bool queued = false;
    platform::Ref<Customer> leaving = customer;
    customer->MoveTo({0.0f, 0.0f, -8.0f}, [&] { queued = true; });
    zoo.RunSeconds(0.5);
    customer->MoveToExit();
    EXPECT_TRUE(zoo.RunUntil([&] { return !leaving; }));
    EXPECT_FALSE(queued);
}

TEST_F(CustomerTest, MoveToExit_AnExitItCannotReach_IsRemovedAfterTheTimeout_WithOneWarning)
{
    // The exit stands on an island 10 m off the floor's edge: the walk ends at the edge, short of it.
    platform::SceneObject* island = zoo.world.CreateObject("Island");
    island->SetPosition({34.0f, 0.0f, 0.0f});
    island->AddComponent<platform::NavMeshSurface>()->size = {4.0f, 4.0f};
    zoo.exitPoint->SetPosition({34.0f, 0.0f, 0.0f});
    // A frame for the mesh to take in the new surface before the walk is ordered.
    zoo.engine.Frame();
    const auto* agent = customer->Owner().GetComponent<platform::NavMeshAgent>();
    // The visitor stands at the origin, so the way to the exit is 34 m. The limit comes from the
    // same function with the agent's own speed, so the test follows changes to either.
    const float timeout = Customer::WalkTimeout(34.0f, agent->speed);
    platform::Ref<Customer> leaving = customer;
    const double start = zoo.Now();
    customer->MoveToExit();
    // Stops half a second short of the limit, and the next run ends half a second past it, so the
    // removal is pinned to that one second.
    zoo.RunSeconds(timeout - 0.5);
    ASSERT_TRUE(leaving) << "removed before its time was up";
    EXPECT_GT(customer->Owner().Position().x, 17.0f); // it did walk as far as it could
    zoo.RunSeconds(1.0);
    EXPECT_FALSE(leaving);
    EXPECT_LT(zoo.Now() - start, timeout + 1.0);
    EXPECT_EQ(zoo.captured.Count("could not reach the exit"), 1u);
}

TEST_F(CustomerTest, MoveToExit_WithoutAnExitPoint_StaysAndWarnsOnce)
{
    zoo.zoo->ExitPoint = nullptr;
    const glm::vec3 at = customer->Owner().Position();
    customer->MoveToExit();
    // The second call must not add a second warning.
    customer->MoveToExit();
    zoo.RunSeconds(2.0);
    ASSERT_NE(customer, nullptr);
    EXPECT_LT(glm::distance(customer->Owner().Position(), at), 0.05f);
    EXPECT_EQ(zoo.captured.Count("no exit point"), 1u);
}

} // namespace
} // namespace Game
