// Animals wander their area with rests of 2.5 to 6 s between walks, stand when told, and face
// and jump for a visitor without being sent off by StartMoving meanwhile.
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "anim/Animator.h"
#include "core/SceneObject.h"
#include "engine/Engine.h"
#include "game/zoo/Animal.h"
#include "game/zoo/AnimalMoveableArea.h"
#include "nav/NavMeshAgent.h"
#include "nav/NavMeshSurface.h"
#include "time/Time.h"

namespace Game {
namespace {

// Steps a seeded, headless engine frame by frame and reads the animal back through its animator's
// parameters, its position and the game time. The fixture builds the floor, the area and the
// animal and runs one frame before a test body starts, so the first rest is already under way by
// then. Tests move between rest and walk by waiting for the "Moving" parameter to change, then
// check times and places against the limits Animal publishes. The area's test needs no animal and
// builds its own engine, while the determinism test reuses the fixture under chosen seeds.
constexpr int kFramesPerSecond = 60;

// A 20 x 20 m floor, a 6 x 4 m area centred on (2, 0, 1) and one animal standing in it.
class AnimalTest : public ::testing::Test {
protected:
    explicit AnimalTest(uint64_t seed = 1) : engine(Settings(seed))
    {
        platform::SceneObject* floor = world.CreateObject("Floor");
        floor->AddComponent<platform::NavMeshSurface>()->size = {20.0f, 20.0f};
        platform::SceneObject* areaObject = world.CreateObject("Area");
        areaObject->SetPosition({2.0f, 0.0f, 1.0f});
        area = areaObject->AddComponent<AnimalMoveableArea>();
        area->_size = {6.0f, 4.0f};
        animal = NewAnimal("Animal");
        animator = animal->Owner().GetComponent<platform::Animator>();
        engine.Frame(); // the mesh is built and the agent placed on it
    }

    // Static because it runs in the constructor's initialiser list, before the engine or any other
    // member exists.
    static platform::EngineSettings Settings(uint64_t seed)
    {
        platform::EngineSettings settings;
        settings.seed = seed;
        return settings;
    }

    // The default position is the area's centre. With withArea false the area pointer is left as
    // Animal initialises it, for the test of an animal that has none.
    Animal* NewAnimal(const std::string& name, bool withArea = true, glm::vec3 position = {2.0f, 0.0f, 1.0f})
    {
        platform::SceneObject* object = world.CreateObject(name);
        object->SetPosition(position);
        object->SetActive(false); // configured before it is created, as a level makes it
        object->AddComponent<platform::NavMeshAgent>()->speed = 3.0f;
        object->AddComponent<platform::Animator>();
        Animal* made = object->AddComponent<Animal>();
        if (withArea) made->_moveableArea = area;
        object->SetActive(true);
        return made;
    }

    bool Moving() const { return animator->GetBool(Animal::kMoving); }
    bool Jumping() const { return animator->GetBool(Animal::kJumping); }
    glm::vec3 Position() const { return animal->Owner().Position(); }
    double Now() { return engine.GetTime().GameTime(); }
    void Seconds(float seconds)
    {
        // The cast drops any part of a frame: 0.2 s is 12 frames, 0.5 s is 30.
        for (int i = 0; i < static_cast<int>(seconds * kFramesPerSecond); ++i) engine.Frame();
    }
    // Runs frames until "Moving" reads `value`; the frames it took, or -1 within `seconds`.
    int RunUntilMoving(bool value, float seconds = 30.0f)
    {
        // The state is read after each frame, so a hit is at least 1 even if "Moving" already had
        // the value. Callers can therefore assert a result greater than 0, which -1 fails.
        for (int frame = 1; frame <= static_cast<int>(seconds * kFramesPerSecond); ++frame) {
            engine.Frame();
            if (Moving() == value) return frame;
        }
        return -1;
    }

    // Must stay declared before world, which is bound to it: members are initialised in the order
    // of their declaration.
    platform::Engine engine;
    platform::World& world = engine.GetWorld();
    AnimalMoveableArea* area = nullptr;
    Animal* animal = nullptr;
    platform::Animator* animator = nullptr;
};

TEST_F(AnimalTest, Wandering_RestsTwoAndAHalfToSixSeconds_ThenWalksToAPointOfItsArea)
{
    // The first rest starts when the animal is switched on, each later one when it arrives.
    double restStart = Now();
    for (int walk = 0; walk < 6; ++walk) {
        SCOPED_TRACE("walk " + std::to_string(walk));
        ASSERT_GT(RunUntilMoving(true, 7.0f), 0) << "a rest never lasts longer than 6 s";
        const double rest = Now() - restStart;
        // One frame of slack, since changes are seen only at frame ends. The first rest also began
        // before the constructor's frame, so it can measure that much short.
        EXPECT_GE(rest, Animal::kMinRest - 1.0 / kFramesPerSecond);
        EXPECT_LE(rest, Animal::kMaxRest + 1.0 / kFramesPerSecond);
        // The area's diagonal is about 7.2 m, some 2.4 s at 3 m/s, so 10 s is ample for any walk
        // within it.
        ASSERT_GT(RunUntilMoving(false, 10.0f), 0) << "it arrives";
        restStart = Now();
        const glm::vec3 at = Position();
        // The area is 6 x 4 m around (2, 0, 1), so x runs from -1 to 5 and z from -1 to 3. The 0.3
        // m allows for stopping a little off the chosen point.
        EXPECT_GE(at.x, -1.0f - 0.3f);
        EXPECT_LE(at.x, 5.0f + 0.3f);
        EXPECT_GE(at.z, -1.0f - 0.3f);
        EXPECT_LE(at.z, 3.0f + 0.3f);
    }
}

TEST_F(AnimalTest, StopMovingWhileResting_NoWalkStarts)
{
    // Still inside the first rest, which lasts at least 2.5 s. The 10 s waited below outlast the
    // longest rest, so a rest left running would show up as a walk.
    Seconds(1.0f);
    animal->StopMoving();
    const glm::vec3 at = Position();
    Seconds(10.0f);
    EXPECT_FALSE(Moving());
    EXPECT_FALSE(animal->IsWandering());
    EXPECT_LT(glm::distance(Position(), at), 0.01f);
}

TEST_F(AnimalTest, StopMovingWhileWalking_StandsWhereItIs_AndStartMovingRestsBeforeTheNextWalk)
{
    ASSERT_GT(RunUntilMoving(true), 0);
    Seconds(0.2f);
    animal->StopMoving();
    EXPECT_FALSE(Moving());
    Seconds(0.5f); // it slows to a stand
    const glm::vec3 stoppedAt = Position();
    Seconds(5.0f);
    EXPECT_LT(glm::distance(Position(), stoppedAt), 0.01f) << "the walk left behind does not carry it on";
    EXPECT_FALSE(Moving());

    animal->StartMoving();
    const double start = Now();
    ASSERT_GT(RunUntilMoving(true, 7.0f), 0);
    // StartMoving begins with a whole new rest; time spent standing since StopMoving does not
    // count towards it.
    EXPECT_GE(Now() - start, Animal::kMinRest - 1.0 / kFramesPerSecond);
}

TEST_F(AnimalTest, AWalkNotDoneInItsTime_IsGivenUp_ItRestsWhereItStands_ThenWalksToAnotherPoint)
{
    // So slow that no walk of half a metre ends in time: as a herd-mate resting on its point holds it off.
    platform::NavMeshAgent* agent = animal->Owner().GetComponent<platform::NavMeshAgent>();
    // At 0.02 m/s half a metre takes 25 s.
    agent->speed = 0.02f;
    ASSERT_GT(RunUntilMoving(true, Animal::kMaxRest + 0.5f), 0);
    // Kept now because the next walk replaces the agent's destination.
    const glm::vec3 point = agent->Destination();
    // Guards the test itself: the point depends on the seed, and one close by would end the walk
    // by arrival instead of by running out of time.
    ASSERT_GT(glm::distance(point, Position()), 0.5f) << "a point this near is reached in time; pick another seed";

    const int walkFrames = RunUntilMoving(false, Animal::kMaxWalkSeconds + 5.0f);
    ASSERT_GT(walkFrames, 0) << "the walk was never given up";
    EXPECT_NEAR(walkFrames / static_cast<double>(kFramesPerSecond), Animal::kMaxWalkSeconds, 0.1);
    EXPECT_TRUE(agent->HasArrived() || !agent->HasPath()) << "it no longer heads for the point";
    const glm::vec3 restingAt = Position();
    // Half a second less than the shortest rest, so the next walk cannot have begun when the
    // position is compared.
    Seconds(Animal::kMinRest - 0.5f);
    EXPECT_LT(glm::distance(Position(), restingAt), 0.01f) << "it rests where it gave up";

    // 2 s of this rest have passed already, so at most 4 s remain and a limit of 6 s is enough.
    ASSERT_GT(RunUntilMoving(true, Animal::kMaxRest), 0) << "and walks again";
    EXPECT_GT(glm::distance(agent->Destination(), point), 0.01f) << "to a new point";
}

TEST_F(AnimalTest, AVisit_FacesTheVisitorAndJumps_StartMovingIsIgnoredUntilTheVisitEnds)
{
    // The visit has to interrupt a walk, so that the checks below also show the walk being
    // dropped.
    ASSERT_GT(RunUntilMoving(true), 0);
    platform::SceneObject* visitor = world.CreateObject("Visitor");
    visitor->SetPosition(Position() + glm::vec3(-3.0f, 0.0f, -3.0f));

    animal->StartInteractWithCustomer(*visitor);
    EXPECT_TRUE(Jumping());
    EXPECT_FALSE(Moving());
    EXPECT_TRUE(animal->IsInteracting());
    Seconds(0.3f); // the turn takes 0.2 s
    const glm::vec3 toVisitor = glm::normalize(visitor->Position() - Position());
    // A dot product of 0.99 allows about 8 degrees between the facing and the visitor's direction.
    EXPECT_GT(glm::dot(animal->Owner().Forward(), toVisitor), 0.99f);

    animal->StartMoving(); // the player left the aviary during the visit
    const glm::vec3 at = Position();
    // Longer than any rest, so a StartMoving that had been accepted would have led to a walk by
    // now.
    Seconds(10.0f);
    EXPECT_FALSE(animal->IsWandering());
    EXPECT_FALSE(Moving());
    EXPECT_TRUE(Jumping());
    EXPECT_LT(glm::distance(Position(), at), 0.05f);

    animal->StopInteractWithCustomer();
    EXPECT_FALSE(Jumping());
    EXPECT_FALSE(animal->IsInteracting());
    Seconds(10.0f);
    EXPECT_FALSE(animal->IsWandering()) << "it waits for the aviary to send it off";
    animal->StartMoving();
    EXPECT_GT(RunUntilMoving(true, 7.0f), 0);
}

TEST_F(AnimalTest, SwitchedOffAndOnAgain_StartsWanderingAtOnce)
{
    animal->StopMoving();
    animal->Owner().SetActive(false);
    animal->Owner().SetActive(true);
    // Switching on starts the wander even after StopMoving; the earlier stop is not remembered.
    EXPECT_TRUE(animal->IsWandering());
    EXPECT_GT(RunUntilMoving(true, 7.0f), 0);
}

TEST_F(AnimalTest, HiddenDuringAVisit_ItStopsJumping_AndWandersWhenShownAgain)
{
    platform::SceneObject* visitor = world.CreateObject("Visitor");
    visitor->SetPosition({-3.0f, 0.0f, 1.0f});
    animal->StartInteractWithCustomer(*visitor);
    // The visit is ended by switching off alone, without StopInteractWithCustomer, and the checks
    // follow with no frame between.
    animal->Owner().SetActive(false); // the aviary shows another variant
    EXPECT_FALSE(Jumping());
    EXPECT_FALSE(animal->IsInteracting());
    animal->Owner().SetActive(true);
    EXPECT_TRUE(animal->IsWandering());
    EXPECT_GT(RunUntilMoving(true, 7.0f), 0);
}

TEST_F(AnimalTest, AnimOffset_EachAnimalDrawsItsOwn_InTheUnitRange)
{
    std::vector<float> offsets{animator->GetFloat(Animal::kAnimOffset)};
    for (int i = 0; i < 3; ++i) {
        Animal* other = NewAnimal("Herd" + std::to_string(i));
        // Read without running a frame: the offset is already drawn when NewAnimal returns.
        offsets.push_back(other->Owner().GetComponent<platform::Animator>()->GetFloat(Animal::kAnimOffset));
    }
    for (float offset : offsets) {
        EXPECT_GE(offset, 0.0f);
        EXPECT_LE(offset, 1.0f);
    }
    std::sort(offsets.begin(), offsets.end());
    // Sorting puts equal values side by side, so adjacent_find reaches the end only if all four
    // offsets differ.
    EXPECT_EQ(std::adjacent_find(offsets.begin(), offsets.end()), offsets.end()) << "animals made together differ";
}

TEST_F(AnimalTest, WithoutAnArea_ItIsReportedOnceAndStaysWhereItIs)
{
    Animal* lost = NewAnimal("Lost", false, {-8.0f, 0.0f, -8.0f}); // well clear of the other's wander
    const glm::vec3 at = lost->Owner().Position();
    // More than two of the longest rests, and StartMoving then gives a second occasion to report;
    // the count below must still be 1.
    Seconds(14.0f);
    lost->StartMoving();
    Seconds(7.0f);
    EXPECT_LT(glm::distance(lost->Owner().Position(), at), 0.01f);
    const std::string message = "Animal on 'Lost': no _moveableArea set";
    EXPECT_TRUE(engine.Captured().Contains(message));
    EXPECT_EQ(engine.Captured().Count(message), 1u);
}

TEST(AnimalMoveableAreaTest, RandomPoints_CoverTheLevelRectangleEdgesIncluded_WhateverTheObjectsTurn)
{
    platform::Engine engine{platform::EngineSettings{}};
    platform::SceneObject* object = engine.GetWorld().CreateObject("Area");
    object->SetPosition({3.0f, 1.5f, -2.0f});
    // The turn must have no effect. A 4 x 1 m rectangle turned by 45 degrees would reach only
    // about 1.77 m from its centre along x and z, so z would leave its bounds and x would miss the
    // ends checked below.
    object->SetRotation(glm::angleAxis(glm::radians(45.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
    auto* area = object->AddComponent<AnimalMoveableArea>();
    area->_size = {4.0f, 1.0f};
    // Starts inside out, so the first point replaces both corners.
    glm::vec3 low(1e9f), high(-1e9f);
    for (int i = 0; i < 2000; ++i) {
        const glm::vec3 p = area->GetRandomPoint();
        ASSERT_EQ(p.y, 1.5f);
        ASSERT_GE(p.x, 1.0f);
        ASSERT_LE(p.x, 5.0f);
        ASSERT_GE(p.z, -2.5f);
        ASSERT_LE(p.z, -1.5f);
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    // Over 2000 points the extremes must come close to each edge: within 0.1 m of the 4 m side and
    // 0.05 m of the 1 m side.
    EXPECT_LT(low.x, 1.1f);
    EXPECT_GT(high.x, 4.9f);
    EXPECT_LT(low.z, -2.45f);
    EXPECT_GT(high.z, -1.55f);

    // An area without extent is allowed and gives its own centre exactly.
    area->_size = {0.0f, 0.0f};
    EXPECT_EQ(area->GetRandomPoint(), glm::vec3(3.0f, 1.5f, -2.0f));
    EXPECT_EQ(AnimalMoveableArea{}._size, glm::vec2(1.0f, 1.0f));
}

// The same seed gives the same wander: offsets, rests and points.
TEST(AnimalDeterminismTest, TheSameSeedGivesTheSameWander)
{
    // Borrows the fixture as a plain object so that one test can build several with different
    // seeds. TestBody is pure virtual in gtest's Test and needs a body before Run can be created.
    struct Run : AnimalTest {
        explicit Run(uint64_t seed) : AnimalTest(seed) {}
        void TestBody() override {}
        std::vector<float> Trace()
        {
            std::vector<float> trace{animator->GetFloat(Animal::kAnimOffset)};
            for (int i = 0; i < 20 * kFramesPerSecond; ++i) {
                engine.Frame();
                // Every 30th of 1200 frames gives 40 positions, so with the offset in front a
                // trace holds 81 values.
                if (i % 30 == 0) trace.insert(trace.end(), {Position().x, Position().z});
            }
            return trace;
        }
    };
    const std::vector<float> first = Run(7).Trace();
    // Compared exactly, with no tolerance. Each Run is a temporary with its own engine, so nothing
    // carries over from the first to the second.
    EXPECT_EQ(first, Run(7).Trace());
    // Without this, a wander that ignored the seed would pass too.
    EXPECT_NE(first, Run(8).Trace());
}

} // namespace
} // namespace Game
