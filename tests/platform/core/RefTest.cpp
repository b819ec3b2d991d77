/*
 * Checks how long a Ref resolves and what it may be typed to. A Ref finds its target by id and
 * does not keep it alive, so once a destroy has been carried out it yields null instead of a
 * dangling pointer. The tests reuse freed slots, alter ids and point references at an interface
 * that is not itself an object type.
 */
#include "platform/core/WorldFixture.h"

namespace platform::testing {
namespace {

class IFeedable {
public:
    virtual ~IFeedable() = default;
    virtual int Portions() const = 0;
};

class Trough : public ComponentOf<Trough>, public IFeedable {
public:
    int Portions() const override { return 3; }
};

class Plain : public IFeedable {
public:
    int Portions() const override { return 1; }
};

using Refs = WorldTest;

TEST_F(Refs, AbsentOnlyOnceTheDestroyIsCarriedOut)
{
    SceneObject* object = world.CreateObject("Pen");
    Trough* trough = object->AddComponent<Trough>();
    Ref<SceneObject> objectRef(object);
    Ref<Trough> troughRef(trough);
    Ref<SceneObject> copy = objectRef;

    world.Destroy(object);
    EXPECT_EQ(objectRef.Get(), object);
    EXPECT_EQ(troughRef.Get(), trough);

    world.FlushDestroyed();
    EXPECT_EQ(objectRef.Get(), nullptr);
    EXPECT_FALSE(objectRef.IsAlive());
    EXPECT_FALSE(troughRef);
    EXPECT_FALSE(copy);
}

TEST_F(Refs, StaleIdOfReusedSlot_StaysAbsent)
{
    SceneObject* old = world.CreateObject("Old");
    Ref<SceneObject> stale(old);
    const ObjectId oldId = old->Id();
    world.Destroy(old);
    world.FlushDestroyed();

    SceneObject* reused = world.CreateObject("New");
    // Without the same slot the test would prove nothing: only the generation then separates the
    // old id from the new object.
    ASSERT_EQ(reused->Id().index, oldId.index); // the freed slot is taken again
    EXPECT_NE(reused->Id().generation, oldId.generation);
    EXPECT_EQ(stale.Get(), nullptr);
    EXPECT_EQ(world.Resolve(oldId), nullptr);
    EXPECT_EQ(world.Resolve(reused->Id()), reused);
}

TEST_F(Refs, IdFromAnotherWorld_IsAbsent)
{
    SceneObject* object = world.CreateObject("Pen");
    ObjectId foreign = object->Id();
    // Index and generation still match a live object, so only the world number can cause the
    // refusal.
    ++foreign.world;

    EXPECT_EQ(world.Resolve(foreign), nullptr);
    EXPECT_EQ(world.Resolve(ObjectId{}), nullptr);
}

TEST_F(Refs, ToInterfaceType_ResolvesThroughDynamicCast)
{
    Trough* trough = world.CreateObject("Pen")->AddComponent<Trough>();
    // IFeedable knows nothing of objects or ids, so the Ref has to find the object behind the
    // pointer at run time.
    Ref<IFeedable> feedable(static_cast<IFeedable*>(trough));

    ASSERT_TRUE(feedable);
    EXPECT_EQ(feedable.Id(), trough->Id());
    EXPECT_EQ(feedable->Portions(), 3);
    // The interface part of a Trough may lie at another address than its component part, so the
    // pointers are compared as the same type.
    EXPECT_EQ(feedable.Get(), static_cast<IFeedable*>(trough));

    world.Destroy(trough);
    world.FlushDestroyed();
    EXPECT_FALSE(feedable);
}

TEST_F(Refs, ToInterfaceOfNonObject_IsEmpty)
{
    Plain plain;
    // Implements the interface but is no object and has no id, so there is nothing to refer to.
    Ref<IFeedable> ref(&plain);

    EXPECT_TRUE(ref.Id().IsNone());
    EXPECT_FALSE(ref);
}

TEST_F(Refs, ConvertsToBaseAndComparesById)
{
    Trough* trough = world.CreateObject("Pen")->AddComponent<Trough>();
    Ref<Trough> derived(trough);
    Ref<Component> base = derived;

    EXPECT_EQ(base.Get(), trough);
    EXPECT_TRUE(Ref<Trough>(trough) == derived);
    EXPECT_FALSE(Ref<Trough>() == derived);
    derived.Reset();
    EXPECT_FALSE(derived);
    EXPECT_TRUE(Ref<Trough>(nullptr).Id().IsNone());
}

} // namespace
} // namespace platform::testing
