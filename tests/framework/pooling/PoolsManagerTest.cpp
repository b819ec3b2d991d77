/*
 * Checks the manager that builds one pool for each template and picks the pool by type name.
 * MakeManager sets up a manager and switches it on, which makes it build its pools; PoolObjects
 * then finds those pools among the root objects of the world, so tests can look behind the
 * manager's own answers. Types come from the Kind component on a template or copy, and an Animal
 * can stand for the name in a typed Get. Refused templates, unknown types and objects without a
 * type give false or null, and in several cases a log entry.
 */
#include <string_view>

#include "PoolingFixture.h"
#include "framework/pooling/PoolsManager.h"

namespace Tovrin::Pooling::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

enum class Animal { Bird, Fish };

// Lets an Animal be used as a type key. The text must match the type given to the Kind of the
// template, or Get<Kind>(Animal::Fish) would not reach the pool of "Fish".
std::string_view ToString(Animal animal)
{
    return animal == Animal::Bird ? "Bird" : "Fish";
}

class PoolsManagerTest : public PoolingTest {
protected:
    // The manager is configured while its object is off: its set-up runs when it is switched on.
    PoolsManager* MakeManager(std::vector<platform::SceneObject*> prefabs, platform::SceneObject* child = nullptr)
    {
        platform::SceneObject* object = world.CreateObject("Pools");
        object->SetActive(false);
        // Attached before the object is switched on, because the set-up looks for children at that
        // moment.
        if (child) child->SetParent(object);
        PoolsManager* manager = object->AddComponent<PoolsManager>();
        for (platform::SceneObject* prefab : prefabs) manager->_sceneObjectsForPooling.emplace_back(prefab);
        manager->_initialCountPerType = 2;
        object->SetActive(true);
        return manager;
    }

    // The root objects named "Pool", the pools the manager has made.
    std::vector<Pool*> PoolObjects() const
    {
        std::vector<Pool*> pools;
        for (platform::SceneObject* root : world.Roots()) {
            // The exact match leaves out the manager's own object, which is called "Pools".
            if (root->Name() == "Pool") pools.push_back(root->GetComponent<Pool>());
        }
        return pools;
    }

    // Name and type are the same for both templates. The refusal cases below add others where the
    // two differ.
    platform::SceneObject* bird = MakeTemplate("Bird", "Bird");
    platform::SceneObject* fish = MakeTemplate("Fish", "Fish");
};

TEST_F(PoolsManagerTest, BuildsOnePoolPerTemplateKeyedByItsType)
{
    PoolsManager* manager = MakeManager({bird, fish});

    EXPECT_THAT(manager->AvailableTypes(), ElementsAre("Bird", "Fish"));
    const std::vector<Pool*> pools = PoolObjects();
    ASSERT_EQ(pools.size(), 2u);
    // The pools come in the order of the templates given to MakeManager, so index 0 is the bird
    // pool here and in the later tests.
    EXPECT_EQ(pools[0]->Prefab(), bird);
    EXPECT_EQ(pools[0]->InactiveItems().size(), 2u);
    EXPECT_EQ(manager->GetPrefab("Fish"), fish);

    platform::SceneObject* copy = manager->Get("Fish");
    ASSERT_NE(copy, nullptr);
    // Each pool has two copies and the last idle one goes out first: this call gives number 1, and
    // the Get by Animal::Fish below gives number 0.
    EXPECT_EQ(copy->Name(), "Pooled_Fish_1");
    EXPECT_TRUE(copy->ActiveSelf());
    EXPECT_EQ(manager->Get<Kind>("Bird")->type, "Bird");
    EXPECT_EQ(manager->Get<Kind>(Animal::Fish)->Owner().Name(), "Pooled_Fish_0");
}

TEST_F(PoolsManagerTest, RefusedTemplatesAreLoggedAndGetNoPool)
{
    // The second "Bird" is refused for its name although its type "Parrot" is new. "Parrot" is
    // refused because its type "Bird" is taken, with the same message as a template that has no
    // type. In each case the other template still gets its pool.
    const struct {
        const char* label;
        std::vector<platform::SceneObject*> prefabs;
        const char* error; // nullptr: none
        std::vector<std::string> types;
    } cases[] = {
        {"an empty entry is skipped", {nullptr, bird}, nullptr, {"Bird"}},
        {"a second template of the same name", {bird, MakeTemplate("Bird", "Parrot")},
         "SceneObject duplicate detected 'Bird'", {"Bird"}},
        {"a template without a type", {MakeTemplate("Rock"), fish}, "No type found on prefab 'Rock'", {"Fish"}},
        {"a second template of the same type", {bird, MakeTemplate("Parrot", "Bird")},
         "No type found on prefab 'Parrot'", {"Bird"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Clears away the manager and pools of the case before. The Frame completes their
        // destruction, so that PoolObjects counts only the pools of this case.
        engine.GetWorld().Destroy(world.Find("Pools"));
        for (Pool* pool : PoolObjects()) world.Destroy(&pool->Owner());
        engine.Frame();
        // Taken after the clean-up so that only entries made by the new manager count. A skipped
        // empty entry must add none at all.
        const size_t entriesBefore = engine.Captured().Entries().size();

        PoolsManager* manager = MakeManager(c.prefabs);

        EXPECT_EQ(manager->AvailableTypes(), c.types);
        EXPECT_EQ(PoolObjects().size(), c.types.size()) << "a refused template leaves no pool behind";
        if (c.error) {
            EXPECT_TRUE(engine.Captured().Contains(c.error));
        } else {
            EXPECT_EQ(engine.Captured().Entries().size(), entriesBefore);
        }
    }
}

TEST_F(PoolsManagerTest, ChildrenOnItsObjectStopTheWholeSetUp)
{
    // Both templates are good, so the missing pools can only come from the child. The manager also
    // disables itself.
    PoolsManager* manager = MakeManager({bird, fish}, world.CreateObject("Stray"));

    EXPECT_TRUE(engine.Captured().Contains("Remove all children from this game object: Pools"));
    EXPECT_FALSE(manager->Enabled());
    EXPECT_THAT(manager->AvailableTypes(), IsEmpty());
    EXPECT_THAT(PoolObjects(), IsEmpty());
}

TEST_F(PoolsManagerTest, UnknownTypeGivesNothing)
{
    // A template for fish exists in the fixture, but this manager is not given it, so Animal::Fish
    // is as unknown as "Cat".
    PoolsManager* manager = MakeManager({bird});

    EXPECT_EQ(manager->Get("Cat"), nullptr);
    EXPECT_EQ(manager->Get<Kind>("Cat"), nullptr);
    EXPECT_EQ(manager->Get<Kind>(Animal::Fish), nullptr);
    EXPECT_EQ(manager->GetPrefab("Cat"), nullptr);
    EXPECT_TRUE(engine.Captured().Contains("No pool for type 'Cat'"));
}

TEST_F(PoolsManagerTest, ReturnAndRemoveGoToThePoolNamedByTheObjectsType)
{
    PoolsManager* manager = MakeManager({bird, fish});
    platform::SceneObject* aBird = manager->Get("Bird");
    platform::Ref<platform::SceneObject> aFish = manager->Get("Fish");
    // Two ways to fail: this one has no Kind and so no type, while the next has a type that no
    // pool serves.
    platform::SceneObject* untyped = world.CreateObject("Stone");
    platform::SceneObject* unknown = world.CreateObject("Cat");
    unknown->AddComponent<Kind>()->type = "Cat";

    EXPECT_TRUE(manager->Return(aBird));
    EXPECT_FALSE(aBird->ActiveSelf());
    EXPECT_FALSE(manager->Return(aBird)) << "returned already";
    EXPECT_TRUE(manager->Remove(aFish.Get()));
    // The cast gives the list a single element type; a bare nullptr beside the two pointers would
    // not compile.
    for (platform::SceneObject* go : {static_cast<platform::SceneObject*>(nullptr), untyped, unknown}) {
        EXPECT_FALSE(manager->Return(go));
        EXPECT_FALSE(manager->Remove(go));
    }

    const std::vector<Pool*> pools = PoolObjects();
    EXPECT_EQ(pools[0]->InactiveItems().back().Get(), aBird);
    // One of the two fish copies was removed, while the returned bird went to the back of its own
    // pool's idle list.
    EXPECT_EQ(pools[1]->AllItems().size(), 1u);
    engine.Frame();
    EXPECT_FALSE(aFish);
}

TEST_F(PoolsManagerTest, ReturnAllAndRemoveAllReachEveryPool)
{
    PoolsManager* manager = MakeManager({bird, fish});
    manager->Get("Bird");
    manager->Get("Fish");

    manager->ReturnAll();
    for (Pool* pool : PoolObjects()) {
        EXPECT_THAT(pool->ActiveItems(), IsEmpty());
        // Two again in each pool, so the copy handed out came back and no further one was made.
        EXPECT_EQ(pool->InactiveItems().size(), 2u);
    }

    manager->RemoveAll();
    for (Pool* pool : PoolObjects()) EXPECT_THAT(pool->AllItems(), IsEmpty());
}

} // namespace
} // namespace Tovrin::Pooling::testing
