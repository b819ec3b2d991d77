// Each engine's components reach that engine's services through their world, also while a
// second engine lives; references resolve in their own world; and the static entry points reach
// the newest live engine, never a destroyed one.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "core/Object.h"
#include "engine/Engine.h"
#include "engine/RunningEngine.h"
#include "nav/NavMeshSurface.h"
#include "physics/BoxCollider.h"
#include "render/Camera.h"
#include "ui/Canvas.h"

namespace platform::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// ComponentOf takes the class itself as its argument, so each test component names its own type
// there. Used() looks the service up through GetWorld() on every call and returns a reference, so
// a test can compare its address with the engine's own Tweens.
class TweenUser : public ComponentOf<TweenUser> {
public:
    Tweens& Used() const { return GetWorld().GetTweens(); }
};

TEST(EngineServices, WithTwoEnginesAlive_EachWorldsComponentsJoinTheirOwnEnginesSystems)
{
    // Construction order matters here: second is the newer engine, so a component that registered
    // through the static entry points would land in second. The checks therefore look at both
    // engines, one for the arrival and one for the absence.
    Engine first{EngineSettings{}};
    Engine second{EngineSettings{}};
    SceneObject* object = first.GetWorld().CreateObject("First's");
    object->AddComponent<BoxCollider>();
    auto* camera = object->AddComponent<Camera>();
    auto* canvas = object->AddComponent<Canvas>();
    object->AddComponent<NavMeshSurface>();
    auto* user = object->AddComponent<TweenUser>();

    EXPECT_EQ(first.GetPhysics().ColliderCount(), 1u);
    EXPECT_EQ(second.GetPhysics().ColliderCount(), 0u);
    EXPECT_THAT(first.GetRender().Cameras(), ElementsAre(camera));
    EXPECT_TRUE(second.GetRender().Cameras().empty());
    EXPECT_THAT(first.GetUi().Canvases(), ElementsAre(canvas));
    EXPECT_TRUE(second.GetUi().Canvases().empty());
    EXPECT_TRUE(first.GetNav().IsDirty()) << "the surface went into the first engine's mesh";
    EXPECT_FALSE(second.GetNav().IsDirty());
    EXPECT_EQ(&user->Used(), &first.GetTweens());
}

TEST(EngineServices, AComponentAskingForEveryServiceGetsItsOwnEngines)
{
    Engine first{EngineSettings{}};
    Engine second{EngineSettings{}};
    // Both engines take a turn because the newest one would also pass if its world merely asked
    // for the newest engine. Only the older one tells the two lookups apart.
    for (Engine* engine : {&first, &second}) {
        const World& world = engine->GetWorld().CreateObject("User")->AddComponent<TweenUser>()->GetWorld();
        // The comparisons are of addresses, since two engines built from equal settings hold
        // services that could look alike by value.
        EXPECT_EQ(&world.GetTweens(), &engine->GetTweens());
        EXPECT_EQ(&world.GetPhysics(), &engine->GetPhysics());
        EXPECT_EQ(&world.GetNav(), &engine->GetNav());
        EXPECT_EQ(&world.GetRender(), &engine->GetRender());
        EXPECT_EQ(&world.GetAudio(), &engine->GetAudio());
        EXPECT_EQ(&world.GetRandom(), &engine->GetRandom());
        EXPECT_EQ(&world.Prefs(), &engine->Prefs());
        EXPECT_EQ(&world.GetInput(), &engine->GetInput());
        EXPECT_EQ(&world.GetHaptics(), &engine->GetHaptics());
        EXPECT_EQ(&world.GetUi(), &engine->GetUi());
        EXPECT_EQ(&world.GetResources(), &engine->GetResources());
        EXPECT_EQ(&world.App(), &engine->App());
        EXPECT_EQ(&world.GetTime(), &engine->GetTime());
        EXPECT_EQ(&world.GetLog(), &engine->GetLog());
    }
}

TEST(EngineServices, AReferenceResolvesInItsOwnWorld_WhileAnotherLives_AndReadsAbsentOnceItsWorldIsGone)
{
    // Held by pointer so that it can be destroyed while second lives on. Two locals would go in
    // reverse order, second before first.
    auto first = std::make_unique<Engine>(EngineSettings{});
    SceneObject* object = first->GetWorld().CreateObject("Kept");
    const Ref<SceneObject> ref(object);
    Engine second{EngineSettings{}};
    second.GetWorld().CreateObject("Other");
    EXPECT_EQ(ref.Get(), object);
    // The reference outlives the world it points into. From here object dangles, so the last check
    // asks for nullptr and doesn't touch it.
    first.reset();
    EXPECT_EQ(ref.Get(), nullptr);
}

TEST(EngineServices, StaticEntryPoints_ReachTheNewestLiveEngine_AndNoneOnceAllAreGone)
{
    auto first = std::make_unique<Engine>(EngineSettings{});
    auto second = std::make_unique<Engine>(EngineSettings{});
    EXPECT_EQ(&EnginePrefs(), &second->Prefs());
    // Losing an engine that isn't the newest must leave the newest in place. Later third takes
    // over, and its end hands the role back to second, which is older but still alive.
    first.reset(); // the older one goes first
    EXPECT_EQ(&EngineLog(), &second->GetLog());
    auto third = std::make_unique<Engine>(EngineSettings{});
    EXPECT_EQ(&EngineWorld(), &third->GetWorld());
    third.reset();
    EXPECT_EQ(&EngineTime(), &second->GetTime());
    second.reset();

    EXPECT_FALSE(EngineRunning());
    // A try block instead of EXPECT_THROW, because the message must name the service that was
    // asked for. FAIL() returns from the test if nothing is thrown.
    try {
        EnginePrefs();
        FAIL() << "a destroyed engine's prefs were handed out";
    } catch (const NoEngineError& e) {
        EXPECT_THAT(e.what(), HasSubstr("No engine is running"));
        EXPECT_THAT(e.what(), HasSubstr("prefs"));
    }
    EXPECT_THROW(EngineLog(), NoEngineError);
    EXPECT_THROW(EngineWorld(), NoEngineError);
}

} // namespace
} // namespace platform::testing
