/*
 * Checks how the world changes scenes, at once through LoadScene and over several frames through
 * LoadSceneAsync. A registered builder makes the objects, which stay hidden from Find and without
 * callbacks until the scene activates; activation also destroys the old scene's objects.
 * Persistent roots and templates outlive the change. Recorders write their callbacks into one
 * shared list, and Take hands that list over and empties it, so tests call it just before the step
 * they want to observe.
 */
#include "platform/core/WorldFixture.h"

namespace platform::testing {
namespace {

class Scenes : public WorldTest {
protected:
    Scenes()
    {
        world.RegisterScene("Savanna", [this](SceneBuild& build) {
            AddRecorder(build.world.CreateObject("Lion"), "Lion");
        });
        world.RegisterScene("Arctic", [this](SceneBuild& build) {
            SceneObject* bear = build.world.CreateObject("Bear");
            AddRecorder(bear, "Bear");
            AddRecorder(build.world.CreateObject("Cub", bear), "Cub");
        });
    }
};

TEST_F(Scenes, LoadScene_DestroysOldObjectsKeepsPersistentOnes)
{
    world.LoadScene("Savanna");
    // Made directly in the world after the load, so it would go with the other objects of Savanna
    // were it not marked below.
    SceneObject* keeper = world.CreateObject("Keeper");
    AddRecorder(world.CreateObject("Hat", keeper), "Hat");
    keeper->FindChild("Hat")->MarkPersistent(); // marks its root
    Frame();
    Take();

    world.LoadScene("Arctic");

    // The old scene is taken down completely before the first new object is created. Hat has a
    // recorder too and is missing here: a persistent object gets no callbacks from the change.
    EXPECT_EQ(Take(), (Calls{"Lion.OnBecameDisabled", "Lion.OnDestroyed", "Bear.OnCreated", "Bear.OnBecameEnabled", "Cub.OnCreated",
                             "Cub.OnBecameEnabled"}));
    EXPECT_EQ(world.Find("Lion"), nullptr);
    EXPECT_EQ(world.Find("Keeper/Hat"), keeper->FindChild("Hat"));
    EXPECT_TRUE(keeper->IsPersistent());
    EXPECT_EQ(world.Roots(), (std::vector<SceneObject*>{keeper, world.Find("Bear")}));
    EXPECT_EQ(world.ActiveSceneName(), "Arctic");
    Frame(); // the unloaded objects are freed without further calls
    for (const std::string& call : Take()) EXPECT_EQ(call.rfind("Lion.", 0), std::string::npos) << call;
}

TEST_F(Scenes, LoadScene_BuiltObjectsHeldUntilActivation)
{
    struct Seen {
        // Most of these start as the opposite of what is expected, so a builder or a prepare step
        // that never runs fails the test.
        bool activeInHierarchy = true;
        bool created = true;
        bool findable = true;
        bool preparedBeforeCreated = false;
    } seen;
    struct Services : SceneServices {
        explicit Services(Seen& seen) : seen(seen) {}
        void PrepareObject(SceneObject& root) override
        {
            // Runs between the build and the activation, on an object whose component exists but
            // has not been created yet.
            seen.preparedBeforeCreated = !root.GetComponent<Recorder>()->IsCreated();
        }
        // The build takes ownership of the services, so the result is written through a reference
        // to the test's own variable.
        Seen& seen;
    };
    world.RegisterScene("Pen", [&](SceneBuild& build) {
        SceneObject* goat = build.world.CreateObject("Goat");
        Recorder* recorder = AddRecorder(goat, "Goat");
        seen.activeInHierarchy = goat->ActiveInHierarchy();
        seen.created = recorder->IsCreated();
        seen.findable = build.world.Find("Goat") != nullptr;
        build.services = std::make_unique<Services>(seen);
    });

    world.LoadScene("Pen");

    EXPECT_FALSE(seen.activeInHierarchy);
    EXPECT_FALSE(seen.created);
    EXPECT_FALSE(seen.findable);
    EXPECT_TRUE(seen.preparedBeforeCreated);
    EXPECT_EQ(Take(), (Calls{"Goat.OnCreated", "Goat.OnBecameEnabled"}));
    EXPECT_EQ(world.Find("Goat")->Path(), "Goat");
}

TEST_F(Scenes, LoadScene_BeforeSceneChangeHookRunsBeforeUnload)
{
    world.LoadScene("Savanna");
    Take();
    // The hook writes into the same list as the recorders, so being first there proves that it ran
    // before Lion was disabled.
    world.SetBeforeSceneChange([this] { calls.push_back("hook"); });

    world.LoadScene("Arctic");
    const Calls got = Take();
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.front(), "hook");
}

TEST_F(Scenes, LoadScene_TemplatesSurvive)
{
    SceneObject* prefab = world.CreateTemplate("Fence");
    world.LoadScene("Savanna");
    world.LoadScene("Arctic");
    Frame();

    EXPECT_EQ(world.FindTemplate("Fence"), prefab);
}

TEST_F(Scenes, LoadScene_CalledFromUpdateOfUnloadedObject_IsSafe)
{
    world.LoadScene("Savanna");
    Recorder* lion = world.Find("Lion")->GetComponent<Recorder>();
    Frame();
    // The scene is replaced while this object's own Update is still running. Lion must be
    // destroyed once and get no LateUpdate in that frame, yet stay in memory until its Update
    // returns.
    lion->onUpdate = [](Recorder& self) { self.GetWorld().LoadScene("Arctic"); };
    Take();

    Frame();
    const Calls got = Take();
    EXPECT_EQ(std::count(got.begin(), got.end(), "Lion.OnDestroyed"), 1);
    EXPECT_EQ(std::count(got.begin(), got.end(), "Lion.LateUpdate"), 0);
    EXPECT_EQ(std::count(got.begin(), got.end(), "Bear.Update"), 0); // from the next frame
    Frame();
    // Take emptied the list above, so it holds only what the second frame added.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Bear.Update"), 1);
}

TEST_F(Scenes, UnknownScene_ThrowsAtTheCallWithTheName)
{
    world.LoadScene("Savanna");
    Take();

    // The async form must throw at the call as well, and not report the unknown name later through
    // the returned load.
    for (bool async : {false, true}) {
        try {
            if (async) world.LoadSceneAsync("Jungle");
            else world.LoadScene("Jungle");
            ADD_FAILURE() << "no throw, async " << async;
        } catch (const SceneLoadError& e) {
            EXPECT_THAT(e.what(), ::testing::HasSubstr("'Jungle'")) << "async " << async;
        }
    }
    // Gives a half-started load the chance to show itself: the old scene must still be there after
    // several frames.
    Frames(3);
    EXPECT_EQ(world.ActiveSceneName(), "Savanna");
    EXPECT_NE(world.Find("Lion"), nullptr);
    EXPECT_FALSE(world.HasScene("Jungle"));
    EXPECT_TRUE(world.HasScene("Savanna"));
}

TEST_F(Scenes, BuilderThrows_LogsErrorAndKeepsWhatWasBuilt)
{
    // The exception does not leave LoadScene. Its text goes to the log, and the scene activates
    // with what was made before the throw.
    world.RegisterScene("Broken", [](SceneBuild& build) {
        build.world.CreateObject("Half");
        throw std::runtime_error("out of hay");
    });

    world.LoadScene("Broken");
    EXPECT_TRUE(sink.Contains("out of hay"));
    EXPECT_NE(world.Find("Half"), nullptr);
    EXPECT_EQ(world.ActiveSceneName(), "Broken");
}

TEST_F(Scenes, LoadSceneAsync_ProgressesOverFrames)
{
    world.LoadScene("Savanna");
    auto load = world.LoadSceneAsync("Arctic");
    EXPECT_EQ(load->SceneName(), "Arctic");
    EXPECT_FLOAT_EQ(load->Progress(), 0.0f);
    EXPECT_FALSE(load->IsDone());

    // A load without parts takes two frames, one to build and one to activate. In between progress
    // stands at 0.9 and the old scene is still the active one.
    Frame(); // builds
    EXPECT_FLOAT_EQ(load->Progress(), 0.9f);
    EXPECT_FALSE(load->IsDone());
    EXPECT_EQ(world.Find("Bear"), nullptr);
    EXPECT_EQ(world.ActiveSceneName(), "Savanna");

    Frame(); // activates
    EXPECT_FLOAT_EQ(load->Progress(), 1.0f);
    EXPECT_TRUE(load->IsDone());
    EXPECT_NE(world.Find("Bear"), nullptr);
    EXPECT_EQ(world.Find("Lion"), nullptr);
    EXPECT_EQ(world.ActiveSceneName(), "Arctic");
}

TEST_F(Scenes, LoadSceneAsync_HeldActivation_NeverDoneUntilAllowed)
{
    world.LoadScene("Savanna");
    auto load = world.LoadSceneAsync("Arctic");
    // Set before the first frame. The build still goes ahead, and only the last step, from 0.9 to
    // 1, waits.
    load->SetAllowSceneActivation(false);
    Take();

    Frames(10);
    EXPECT_FLOAT_EQ(load->Progress(), 0.9f);
    EXPECT_FALSE(load->IsDone());
    EXPECT_EQ(world.ActiveSceneName(), "Savanna");
    const Calls got = Take();
    EXPECT_EQ(std::count(got.begin(), got.end(), "Bear.OnCreated"), 0); // built but held
    EXPECT_EQ(std::count(got.begin(), got.end(), "Lion.Update"), 10);   // the old scene runs on

    load->SetAllowSceneActivation(true);
    // Allowing activation changes nothing by itself. The switch comes in the next frame.
    EXPECT_FALSE(load->IsDone());
    Frame();
    EXPECT_TRUE(load->IsDone());
    EXPECT_FLOAT_EQ(load->Progress(), 1.0f);
    EXPECT_EQ(world.ActiveSceneName(), "Arctic");
}

// A builder of a gate that hands over a pond, an aviary and a barn as later parts.
void RegisterZooInParts(World& world)
{
    world.RegisterScene("Zoo", [](SceneBuild& build) {
        World& w = build.world;
        w.CreateObject("Gate");
        // The parts run after the builder has returned, so each keeps its own copy of the name
        // pointer, while w refers to the world itself and outlives them.
        for (const char* name : {"Pond", "Aviary", "Barn"}) build.AddPart([&w, name] { w.CreateObject(name); });
    });
}

TEST_F(Scenes, LoadSceneAsync_BuildInParts_OnePartAFrame_ProgressIsTheShareBuilt)
{
    RegisterZooInParts(world);
    world.LoadScene("Savanna");
    auto load = world.LoadSceneAsync("Zoo");
    load->SetAllowSceneActivation(false);
    std::vector<float> progress;
    for (int i = 0; i < 6; ++i) {
        Frame();
        progress.push_back(load->Progress());
    }
    using ::testing::FloatEq;
    // The builder and its three parts are four equal steps of 0.9 / 4 = 0.225. The fourth frame
    // reaches 0.9, and the last two show that it stays there while activation is held.
    EXPECT_THAT(progress, ::testing::ElementsAre(FloatEq(0.225f), FloatEq(0.45f), FloatEq(0.675f), FloatEq(0.9f),
                                                 FloatEq(0.9f), FloatEq(0.9f)));
    EXPECT_EQ(world.Find("Barn"), nullptr) << "held with the scene until it activates";
    EXPECT_EQ(world.ActiveSceneName(), "Savanna");

    load->SetAllowSceneActivation(true);
    Frame();
    EXPECT_TRUE(load->IsDone());
    EXPECT_EQ(world.ActiveSceneName(), "Zoo");
    for (const char* name : {"Gate", "Pond", "Aviary", "Barn"}) EXPECT_NE(world.Find(name), nullptr) << name;
    EXPECT_EQ(world.Find("Lion"), nullptr);
}

TEST_F(Scenes, LoadScene_RunsEveryPartOfABuildAtOnce)
{
    RegisterZooInParts(world);
    // No frame is run here: the builder and all its parts finish inside the call.
    world.LoadScene("Zoo");
    EXPECT_EQ(world.ActiveSceneName(), "Zoo");
    for (const char* name : {"Gate", "Pond", "Aviary", "Barn"}) EXPECT_NE(world.Find(name), nullptr) << name;
}

TEST_F(Scenes, LoadSceneAsync_HeldRootDestroyedBeforeActivation_IsLeftOut)
{
    world.RegisterScene("Barn", [](SceneBuild& build) {
        SceneObject* scrap = build.world.CreateObject("Scrap");
        build.world.CreateObject("Hay");
        // Destroyed while still held, so activation has to cope with a root that is already on its
        // way out.
        build.world.Destroy(scrap);
    });
    auto load = world.LoadSceneAsync("Barn");

    // One frame builds and the next activates, leaving Hay as the only root.
    Frames(2);
    EXPECT_TRUE(load->IsDone());
    EXPECT_EQ(world.Find("Scrap"), nullptr);
    EXPECT_NE(world.Find("Hay"), nullptr);
    EXPECT_EQ(world.Roots().size(), 1u);
}

} // namespace
} // namespace platform::testing
