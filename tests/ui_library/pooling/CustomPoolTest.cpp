/*
 * Drives an object pool on an "Effects" object through a running engine. The first frame prepares
 * idle copies of a template; Get places a copy and switches it on, and Return or ReturnAll
 * switches it off and puts it among the idle ones again. Each test runs a frame before its first
 * Get, then compares the pool's two lists with the objects' own state. A component on the template
 * records where its object stood at creation, which proves the order of placing and switching on.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <glm/gtc/epsilon.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/Component.h"
#include "core/SceneObject.h"
#include "core/World.h"
#include "engine/Engine.h"
#include "ui_library/pooling/CustomPool.h"
#include "ui_library/pooling/CustomPooledObject.h"

namespace Sendrik::Pooling::testing {
namespace {

using ::testing::IsEmpty;

// Notes where its object stands when it first becomes active.
class Spark : public platform::ComponentOf<Spark> {
public:
    // None of these starting values matches an expected placement, so a Spark whose OnCreated
    // never ran fails the checks instead of passing by chance.
    glm::vec3 createdAt{-1.0f};
    glm::quat createdRotation{0.0f, 0.0f, 0.0f, 0.0f};
    platform::SceneObject* createdUnder = nullptr;

protected:
    void OnCreated() override
    {
        createdAt = Owner().Position();
        createdRotation = Owner().Rotation();
        createdUnder = Owner().Parent();
    }
};

// An effect whose own component is its pooled object.
class Flash : public platform::ComponentOf<Flash, CustomPooledObject> {};

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected)
{
    EXPECT_TRUE(glm::all(glm::epsilonEqual(actual, expected, 1e-4f)))
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", " << expected.y
        << ", " << expected.z << ")";
}

// A quaternion and its negative describe the same turn, so the absolute dot product is compared
// with 1. The zero quaternion that Spark starts with gives 0 and fails.
void ExpectNear(const glm::quat& actual, const glm::quat& expected)
{
    EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, 1e-4f);
}

class CustomPoolTest : public ::testing::Test {
protected:
    CustomPoolTest()
    {
        prefab->AddComponent<Spark>();
        // Moved and turned, so that world and local placement differ under the pool.
        poolObject->SetPosition({10.0f, 0.0f, 0.0f});
        // For example, the point (1, 2, 3) taken as local to the pool would end up at (13, 2, -1)
        // in the world, far outside the tolerance of ExpectNear.
        poolObject->SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
        pool->_prefab = prefab;
    }

    // Counts the entries instead of looking for one, so that an object listed twice shows up as 2.
    size_t Count(const CustomPool::Objects& objects, const CustomPooledObject* object) const
    {
        return static_cast<size_t>(std::count_if(objects.begin(), objects.end(), [&](const auto& o) { return o.Get() == object; }));
    }

    // Members are initialized in this order, and each needs those above it: the world comes from
    // the engine, the objects from the world, and the pool sits on its object.
    platform::Engine engine{platform::EngineSettings{}};
    platform::World& world = engine.GetWorld();
    platform::SceneObject* prefab = world.CreateTemplate("Spark");
    platform::SceneObject* poolObject = world.CreateObject("Effects");
    CustomPool* pool = poolObject->AddComponent<CustomPool>();
};

TEST_F(CustomPoolTest, FirstFramePreparesFourIdleCopiesThatServeTheFirstFourGets)
{
    EXPECT_THAT(poolObject->Children(), IsEmpty()) << "nothing is prepared before the first frame";
    engine.Frame();

    ASSERT_EQ(pool->InactiveObjects().size(), 4u);
    for (const auto& object : pool->InactiveObjects()) {
        EXPECT_FALSE(object->Owner().ActiveSelf());
        EXPECT_FALSE(object->IsActive());
        EXPECT_EQ(object->Pool(), pool);
        EXPECT_EQ(object->Owner().Parent(), poolObject);
    }
    // These Gets use up the prepared copies. The child count staying at 4 shows that no further
    // copy was made for them.
    for (int i = 0; i < 4; ++i) {
        CustomPooledObject* object = pool->Get();
        EXPECT_TRUE(object->Owner().ActiveSelf());
        EXPECT_TRUE(object->IsActive());
    }
    EXPECT_EQ(poolObject->Children().size(), 4u);
    EXPECT_EQ(pool->ActiveObjects().size(), 4u);
    EXPECT_THAT(pool->InactiveObjects(), IsEmpty());
}

TEST_F(CustomPoolTest, GetWithNoIdleObjectMakesANewOne)
{
    // Must be set before the frame, because that is when the pool prepares its copies.
    pool->_preinstantiatedObjects = 0;
    engine.Frame();

    CustomPooledObject* object = pool->Get();

    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(object->IsActive());
    EXPECT_TRUE(object->Owner().ActiveSelf());
    EXPECT_EQ(object->Pool(), pool);
    EXPECT_EQ(pool->ActiveObjects().size(), 1u);
}

TEST_F(CustomPoolTest, LastReturnedGoesOutFirst)
{
    engine.Frame();
    CustomPooledObject* first = pool->Get();
    CustomPooledObject* second = pool->Get();
    pool->Return(first);
    // Idle objects are reused like a stack. Two prepared copies were still idle when these came
    // back, so second now lies on top of them and of first.
    pool->Return(second);
    EXPECT_EQ(pool->Get(), second);
}

TEST_F(CustomPoolTest, EachGetPlacesTheObjectBeforeSwitchingItOn)
{
    // An inactive template: each copy's components are first created as Get switches it on.
    prefab->SetActive(false);
    engine.Frame();
    platform::SceneObject* cage = world.CreateObject("Cage");
    // The cage is moved but not turned, so a local pose under it differs from the world pose only
    // by 5 in y: (1, 2, 3) becomes (1, 7, 3).
    cage->SetPosition({0.0f, 5.0f, 0.0f});
    const glm::vec3 spot{1.0f, 2.0f, 3.0f};
    const glm::quat turn = glm::angleAxis(glm::radians(30.0f), glm::vec3(0.0f, 0.0f, 1.0f));
    // A Get without a rotation is expected to take over the pool's own turn.
    const glm::quat poolTurn = poolObject->Rotation();

    // No case returns its object, so each of the four takes a fresh one of the four prepared
    // copies. A reused copy would still carry the Spark record of its earlier Get, since that is
    // written at creation only.
    const struct {
        const char* label;
        std::function<CustomPooledObject*()> get;
        glm::vec3 position; // world
        glm::quat rotation; // world
        platform::SceneObject* parent;
    } cases[] = {
        {"where the pool is", [&] { return pool->Get(); }, poolObject->Position(), poolTurn, poolObject},
        {"at a world position", [&] { return pool->Get(spot); }, spot, poolTurn, poolObject},
        {"at a world pose", [&] { return pool->Get(spot, turn); }, spot, turn, poolObject},
        {"at a local pose under a parent", [&] { return pool->Get(spot, turn, cage); }, spot + glm::vec3(0, 5, 0),
         turn, cage},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        CustomPooledObject* object = c.get();
        ASSERT_NE(object, nullptr);
        const Spark* spark = object->Owner().GetComponent<Spark>();
        EXPECT_EQ(spark->createdUnder, c.parent);
        ExpectNear(spark->createdAt, c.position);
        ExpectNear(spark->createdRotation, c.rotation);
        EXPECT_TRUE(object->Owner().ActiveSelf());
    }
}

TEST_F(CustomPoolTest, ReturnLeavesTheObjectUnderItsParentSwitchedOff)
{
    engine.Frame();
    platform::SceneObject* cage = world.CreateObject("Cage");
    CustomPooledObject* object = pool->Get({1.0f, 0.0f, 0.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), cage);

    pool->Return(object);

    // Return does not move the object back under the pool. It keeps its local pose below the cage,
    // and so it also shares the cage's fate when that is destroyed.
    EXPECT_EQ(object->Owner().Parent(), cage);
    ExpectNear(object->Owner().LocalPosition(), {1.0f, 0.0f, 0.0f});
    EXPECT_FALSE(object->Owner().ActiveSelf());
    EXPECT_FALSE(object->IsActive());
    EXPECT_EQ(Count(pool->InactiveObjects(), object), 1u);
}

TEST_F(CustomPoolTest, ReturnAllLeavesEveryObjectIdle)
{
    engine.Frame();
    CustomPooledObject* objects[] = {pool->Get(), pool->Get(), pool->Get()};

    pool->ReturnAll();

    EXPECT_THAT(pool->ActiveObjects(), IsEmpty());
    // The three returned objects join the one that was never handed out.
    EXPECT_EQ(pool->InactiveObjects().size(), 4u);
    for (CustomPooledObject* object : objects) {
        EXPECT_FALSE(object->IsActive());
        EXPECT_FALSE(object->Owner().ActiveSelf());
    }
}

TEST_F(CustomPoolTest, ReturnOfWhatIsNotHandedOutChangesNothing)
{
    engine.Frame();
    CustomPooledObject* object = pool->Get();
    pool->Return(object);
    CustomPooledObject* stranger = world.CreateObject("Stranger")->AddComponent<CustomPooledObject>();
    // Flagged active although this pool never handed it out. A Return that looked only at the flag
    // would switch it off.
    stranger->SetIsActive(true);

    // An object already idle, one from elsewhere, and null. A second idle entry for the same
    // object would let two later Gets hand it to two users at once.
    for (CustomPooledObject* notHandedOut : {object, stranger, static_cast<CustomPooledObject*>(nullptr)}) {
        pool->Return(notHandedOut);
    }

    EXPECT_EQ(Count(pool->InactiveObjects(), object), 1u);
    EXPECT_EQ(pool->InactiveObjects().size(), 4u);
    EXPECT_TRUE(stranger->IsActive());
    EXPECT_TRUE(stranger->Owner().ActiveSelf());
}

TEST_F(CustomPoolTest, PooledObjectSendsItselfBack)
{
    engine.Frame();
    CustomPooledObject* object = pool->Get();

    // Has to do the same as pool->Return(object), without the caller knowing the pool.
    object->Return();

    EXPECT_FALSE(object->IsActive());
    EXPECT_THAT(pool->ActiveObjects(), IsEmpty());
}

TEST_F(CustomPoolTest, TemplatesOwnPooledComponentIsTheOneHandedOut)
{
    // Added before the first frame, so that the prepared copies carry it too.
    prefab->AddComponent<Flash>();
    engine.Frame();

    Flash* flash = pool->Get<Flash>();

    ASSERT_NE(flash, nullptr);
    // Flash is itself a CustomPooledObject, so the pool has to adopt it. Adding a plain one beside
    // it would make this 2.
    EXPECT_EQ(flash->Owner().GetComponents<CustomPooledObject>().size(), 1u);
    EXPECT_EQ(flash->Pool(), pool);
    EXPECT_TRUE(flash->IsActive());
    EXPECT_EQ(pool->ActiveObjects().back().Get(), flash);
}

TEST_F(CustomPoolTest, GetTypedGivesTheComponentOrNothing)
{
    engine.Frame();
    EXPECT_NE(pool->Get<Spark>({0.0f, 1.0f, 0.0f}), nullptr);
    // The object is taken out before the component is looked for, so a null result still leaves
    // one more active entry: one for Spark and one for this call.
    EXPECT_EQ(pool->Get<Flash>(), nullptr);
    EXPECT_EQ(pool->ActiveObjects().size(), 2u) << "the object is handed out all the same";
}

TEST_F(CustomPoolTest, PoolWithoutTemplateLogsAndHandsOutNothing)
{
    pool->_prefab = nullptr;
    engine.Frame();
    // The message names the pool's object, which tells which pool in a scene lacks its template.
    EXPECT_TRUE(engine.Captured().Contains("'Effects' has no template to copy"));

    EXPECT_EQ(pool->Get(), nullptr);
    EXPECT_EQ(pool->Get<Spark>({1.0f, 1.0f, 1.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), poolObject), nullptr);
    EXPECT_THAT(pool->ActiveObjects(), IsEmpty());
    EXPECT_THAT(poolObject->Children(), IsEmpty());
}

TEST_F(CustomPoolTest, ObjectsDestroyedWithTheirParentAreDropped)
{
    engine.Frame();
    platform::SceneObject* cage = world.CreateObject("Cage");
    const glm::quat none(1.0f, 0.0f, 0.0f, 0.0f);
    CustomPooledObject* idle = pool->Get({}, none, cage);
    pool->Get({}, none, cage); // handed out under the cage
    pool->Return(idle);        // idle, but still under the cage
    world.Destroy(cage);
    // Destroy is carried out during a frame, so the cage and both objects below it are gone only
    // after this one.
    engine.Frame();

    // The entry returned last, idle, would be next in line but is destroyed, so Get must skip it
    // and take a prepared copy that still lives under the pool.
    CustomPooledObject* object = pool->Get();
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->Owner().Parent(), poolObject);
    pool->ReturnAll();
    // Of four copies two died with the cage. One was idle all along; ReturnAll adds the one just
    // taken and drops the dead active entry, which leaves 2.
    EXPECT_EQ(pool->InactiveObjects().size(), 2u);
}

} // namespace
} // namespace Sendrik::Pooling::testing
