// The generic component singleton: which hook runs for the first and for a second copy, the
// default handling of each, and what happens as a copy is destroyed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/SceneObject.h"
#include "core/World.h"
#include "engine/Engine.h"
#include "ui_library/singletons/BaseComponentSingleton.h"

namespace Sendrik::Utils::testing {
namespace {

using ::testing::ElementsAre;

using Notes = std::vector<std::string>;

// Notes each hook with its object's name; otherwise keeps the default behaviour.
class Noted final : public platform::ComponentOf<Noted, BaseComponentSingleton<Noted>> {
public:
    // Must be set before the first hook runs, because Note uses it without a check.
    Notes* notes = nullptr;

protected:
    void OnInstanceInitializedDuplicate() override
    {
        Note("duplicate");
        BaseComponentSingleton::OnInstanceInitializedDuplicate();
    }
    void OnInstanceInitializedSuccess() override
    {
        Note("success");
        BaseComponentSingleton::OnInstanceInitializedSuccess();
    }
    // Looks at the slot at the very moment the hook runs, so the note itself tells whether the
    // slot was cleared before or after.
    void OnInstanceDestroy() override { Note(Instance() == this ? "destroy, still registered" : "destroy"); }
    void Update() override { Note("update"); }

private:
    void Note(const std::string& what) { notes->push_back(Owner().Name() + " " + what); }
};

// Another singleton type, with a slot of its own.
class Plain final : public platform::ComponentOf<Plain, BaseComponentSingleton<Plain>> {};

// Replaces both creation hooks: a second copy stays, the first is not kept across loads.
class Tolerant final : public platform::ComponentOf<Tolerant, BaseComponentSingleton<Tolerant>> {
protected:
    void OnInstanceInitializedDuplicate() override {}
    void OnInstanceInitializedSuccess() override {}
};

class BaseComponentSingletonTest : public ::testing::Test {
protected:
    BaseComponentSingletonTest()
    {
        // Add sets notes only once AddComponent has returned. This works because the hooks of
        // objects made in a scene build run after the build callback.
        world.RegisterScene("Next", [this](platform::SceneBuild& build) { Add(build.world.CreateObject("SceneCopy")); });
        world.RegisterScene("Bare", [](platform::SceneBuild&) {});
    }

    // For an object outside a scene build, call this only while the object is off, as Make does.
    // On an active one the creation hook would run inside AddComponent, before notes is set.
    Noted* Add(platform::SceneObject* object)
    {
        auto* component = object->AddComponent<Noted>();
        component->notes = &notes;
        return component;
    }
    Noted* Make(const std::string& name)
    {
        // Configured while off, so the notes are in place when it is created.
        platform::SceneObject* object = world.CreateObject(name);
        object->SetActive(false);
        Noted* component = Add(object);
        object->SetActive(true);
        return component;
    }

    Notes notes; // before the engine, whose objects note here as they go
    platform::Engine engine{platform::EngineSettings{}};
    platform::World& world = engine.GetWorld();
};

TEST_F(BaseComponentSingletonTest, FirstCopy_BecomesTheInstance_AndIsKeptAcrossLoads)
{
    Noted* first = Make("First");

    EXPECT_EQ(Noted::Instance(), first);
    EXPECT_THAT(notes, ElementsAre("First success"));
    EXPECT_TRUE(first->Owner().IsPersistent());
    EXPECT_EQ(Plain::Instance(), nullptr) << "one slot per singleton type";

    // "Bare" builds nothing, so First can be found afterwards only if it was carried over the
    // load.
    world.LoadScene("Bare");
    EXPECT_EQ(Noted::Instance(), first);
    EXPECT_EQ(world.Find("First"), &first->Owner());
}

TEST_F(BaseComponentSingletonTest, SecondCopy_RunsTheDuplicateHook_DefaultSwitchesItOffAtOnceThenDestroysIt)
{
    Noted* first = Make("First");
    // The duplicate hook runs inside this call, as Make switches the object on, so the checks
    // below need no frame in between.
    Noted* second = Make("Second");

    EXPECT_EQ(Noted::Instance(), first);
    EXPECT_FALSE(second->Owner().ActiveSelf()) << "off before it gets a frame";
    EXPECT_FALSE(second->Owner().IsPersistent());
    engine.Frame();

    EXPECT_EQ(world.Find("Second"), nullptr);
    EXPECT_EQ(Noted::Instance(), first);
    // There is no "Second update", since the object was already off when the frame began. Its
    // destruction follows the update of First because destroyed objects are removed late in the
    // frame.
    EXPECT_THAT(notes, ElementsAre("First success", "Second duplicate", "First update", "Second destroy"));
}

TEST_F(BaseComponentSingletonTest, CopyBroughtByTheNextScene_RemovesItself_TheInstanceKeepsServing)
{
    Noted* first = Make("First");
    world.LoadScene("Next");
    engine.Frame();

    EXPECT_EQ(Noted::Instance(), first);
    EXPECT_EQ(world.Find("SceneCopy"), nullptr);
    // The scene's copy goes the same way as one made by hand: it is noted as a duplicate, gets no
    // update, and is gone after one frame.
    EXPECT_THAT(notes, ElementsAre("First success", "SceneCopy duplicate", "First update", "SceneCopy destroy"));
}

TEST_F(BaseComponentSingletonTest, DestroyingTheInstance_ClearsTheSlotBeforeOnInstanceDestroy_ANewCopyThenRegisters)
{
    Noted* first = Make("First");
    // Only marks the object: First still gets its update in the coming frame and is destroyed
    // after it.
    world.Destroy(&first->Owner());
    engine.Frame();

    EXPECT_EQ(Noted::Instance(), nullptr);
    // If the slot still pointed at the destroyed First, this copy would be treated as a duplicate.
    Noted* next = Make("Next");
    EXPECT_EQ(Noted::Instance(), next);
    // "First destroy" without "still registered" shows that the slot was already empty when the
    // hook ran.
    EXPECT_THAT(notes, ElementsAre("First success", "First update", "First destroy", "Next success"));
}

TEST_F(BaseComponentSingletonTest, OverriddenHooks_ReplaceTheDefaults)
{
    // Tolerant takes no notes, so it can be added straight to an active object and is created at
    // once.
    Tolerant* first = world.CreateObject("TolerantFirst")->AddComponent<Tolerant>();
    Tolerant* second = world.CreateObject("TolerantSecond")->AddComponent<Tolerant>();
    engine.Frame();

    // First is registered although its success hook is empty, so filling the slot does not depend
    // on the hook. Persistence does, as the next check shows.
    EXPECT_EQ(Tolerant::Instance(), first);
    EXPECT_FALSE(first->Owner().IsPersistent());
    ASSERT_EQ(world.Find("TolerantSecond"), &second->Owner());
    EXPECT_TRUE(second->Owner().ActiveSelf());

    // The slot may be cleared only by the copy it points to; clearing it for any destroyed copy
    // would lose first here.
    world.Destroy(&second->Owner());
    engine.Frame();
    EXPECT_EQ(Tolerant::Instance(), first) << "a destroyed duplicate leaves the instance in place";
}

} // namespace
} // namespace Sendrik::Utils::testing
