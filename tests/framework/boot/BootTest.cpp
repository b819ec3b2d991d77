// The boot: settings, the service it starts and waits for, the managers it creates and the
// hand-over to the first scene.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/SceneObject.h"
#include "core/World.h"
#include "engine/Engine.h"
#include "framework/boot/Initializer.h"
#include "framework/boot/TovrinSettings.h"
#include "framework/haptics/VibroClient.h"
#include "framework/haptics/VibroManager.h"
#include "framework/input/InputController.h"
#include "framework/json/JsonManager.h"
#include "framework/scenes/SceneManager.h"

namespace Tovrin::testing {

// Not default-constructible, so the settings loader can neither load nor make one.
struct NeedsArguments {
    explicit NeedsArguments(int value) : value(value) {}
    int value;
};

namespace {

using ::testing::ElementsAre;

// A service that reports loaded from a given frame on, and notes how it was started.
class FakeService final : public ServiceInitializer {
public:
    // The frame number is compared with the engine's own counter, so 0 means loaded from the
    // outset, 5 means the first few frames still report not loaded, and INT64_MAX means a wait
    // that no test outlasts.
    FakeService(platform::Engine& engine, int64_t loadedFromFrame) : _engine(engine), _loadedFromFrame(loadedFromFrame) {}

    void StartLoad(platform::Component& caller) override
    {
        ++startCalls;
        // Kept as a plain pointer to a component of the boot scene, so tests may read it only
        // while that scene is still active.
        this->caller = &caller;
        // This has to be sampled here: once the boot scene has loaded the managers exist whichever
        // came first, and the order could no longer be told.
        managersExistedAtStart = _engine.GetWorld().Find("SceneManager") != nullptr;
    }
    // The answer depends on the frame count alone, not on how often it is asked or whether
    // StartLoad ran. With 5, frame 4 gives false and frame 5 gives true.
    bool IsLoaded() override { return _engine.GetTime().FrameCount() >= _loadedFromFrame; }

    int startCalls = 0;
    platform::Component* caller = nullptr;
    bool managersExistedAtStart = false;

private:
    // Read in StartLoad and IsLoaded but not on destruction, so the settings may release the
    // service while the engine is being torn down.
    platform::Engine& _engine;
    int64_t _loadedFromFrame;
};

class NamedCondition final : public SceneLoadingCondition {
public:
    explicit NamedCondition(std::string scene) : _scene(std::move(scene)) {}
    std::string GetSceneName() override { return _scene; }

private:
    std::string _scene;
};

class BootTest : public ::testing::Test {
protected:
    BootTest()
    {
        // Registration only makes the scenes known by name. Nothing is booted until a test loads
        // "Boot", which leaves room to add settings or read instances first.
        RegisterBootScene(world);
        for (const char* scene : {"Game", "Other"}) {
            // The captured scene is a pointer to a string literal, so it stays valid after the
            // loop ends, when the builder finally runs.
            world.RegisterScene(scene, [this, scene](platform::SceneBuild& build) {
                // Noted when the scene is built, not when it becomes active, which lets a test
                // tell a preloaded but held scene from one that was never loaded.
                builds.emplace_back(scene);
                build.world.CreateObject(std::string(scene) + "Content");
            });
        }
    }

    // Call it before loading "Boot", which reads the settings during creation. The returned
    // pointer is the same object the engine serves, so changes made through it before the boot
    // take effect.
    std::shared_ptr<TovrinSettings> AddSettings()
    {
        auto settings = std::make_shared<TovrinSettings>();
        // The literal must equal TovrinSettings::ResourcesPath(), which other tests use. If the
        // two differed, the boot would fall back to defaults and the changes made by a test would
        // be ignored.
        engine.GetResources().Add("TovrinSettings", settings); // the name the game's data uses
        return settings;
    }
    std::shared_ptr<FakeService> AddService(TovrinSettings& settings, int64_t loadedFromFrame)
    {
        auto service = std::make_shared<FakeService>(engine, loadedFromFrame);
        settings.initialization.appInitializer = service;
        return service;
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) engine.Frame();
    }
    int64_t Frame() { return engine.GetTime().FrameCount(); }
    // Frames until the active scene is `scene` (at most `limit`); the frame it became active.
    int64_t FramesUntilScene(const std::string& scene, int limit = 30)
    {
        // The scene is checked before each frame, so one that is already active costs no frame,
        // and the loop stops on the first frame that shows it. Running out of frames gives -1,
        // which no real frame number equals.
        for (int i = 0; i < limit && world.ActiveSceneName() != scene; ++i) engine.Frame();
        return world.ActiveSceneName() == scene ? Frame() : -1;
    }
    // Compares the whole text, so a caller must give the full line including its prefix.
    // Captured().Count is the one used with fragments.
    bool HasLine(const std::string& text) const
    {
        const auto& entries = engine.Captured().Entries();
        return std::any_of(entries.begin(), entries.end(), [&](const platform::LogEntry& e) { return e.text == text; });
    }
    // Gives the position of the first match. A missing line yields the number of entries, one past
    // the last valid index, so callers must rule that value out before trusting a comparison.
    size_t IndexOfLine(const std::string& text) const
    {
        const auto& entries = engine.Captured().Entries();
        const auto found = std::find_if(entries.begin(), entries.end(), [&](const platform::LogEntry& e) { return e.text == text; });
        return static_cast<size_t>(found - entries.begin());
    }

    std::vector<std::string> builds; // scenes built, in order; before the engine, whose builders note here
    platform::Engine engine{platform::EngineSettings{}};
    // Refers into the engine, so it must stay declared after it: members are initialised in order
    // of declaration.
    platform::World& world = engine.GetWorld();
};

TEST_F(BootTest, Creation_StartsServiceThenCreatesManagersInOrderOnOwnPersistentObjects)
{
    auto settings = AddSettings();
    settings->vibro.client = std::make_shared<HapticsVibroClient>();
    auto service = AddService(*settings, 0);
    // Set to something other than 60 first, so that the 60 read after the boot can only have been
    // set by the boot.
    engine.App().SetTargetFrameRate(30);

    // No frame is run after this, so what follows checks work done entirely while the boot scene
    // is being created.
    world.LoadScene("Boot");

    EXPECT_EQ(engine.App().TargetFrameRate(), 60);
    EXPECT_EQ(service->startCalls, 1);
    ASSERT_NE(service->caller, nullptr);
    EXPECT_EQ(service->caller->Owner().Name(), "Initializer");
    EXPECT_TRUE(dynamic_cast<Initializer*>(service->caller));
    EXPECT_FALSE(service->managersExistedAtStart) << "the service starts before the managers are created";

    // The boot order, each on a root object of its own name (the stream manager's template and
    // pool are roots of their own too).
    const std::vector<std::string> managers = {"JsonManager",       "SceneManager",         "VibroManager",
                                               "InputController",   "AudioGroupManager",    "AudioSettingsManager",
                                               "AudioStreamManager", "SFXManager"};
    std::vector<std::string> created;
    // Roots are taken in world order and other objects are skipped. A manager that is missing,
    // duplicated, out of order or parented to another object therefore changes the resulting list.
    for (const platform::SceneObject* root : world.Roots()) {
        if (std::find(managers.begin(), managers.end(), root->Name()) != managers.end()) created.push_back(root->Name());
    }
    EXPECT_THAT(created, ElementsAre("JsonManager", "SceneManager", "VibroManager", "InputController",
                                     "AudioGroupManager", "AudioSettingsManager", "AudioStreamManager", "SFXManager"));

    auto expectRegisteredOn = [&](platform::Component* manager, const std::string& name) {
        SCOPED_TRACE(name);
        // A fatal assertion returns from the lambda, not from the test, so one missing manager
        // doesn't hide the results for the others.
        ASSERT_NE(manager, nullptr);
        EXPECT_EQ(manager->Owner().Name(), name);
        EXPECT_EQ(manager->Owner().Parent(), nullptr);
        EXPECT_TRUE(manager->Owner().IsPersistent());
    };
    // Casts across from the manager to its component side. A manager that is not a component gives
    // null, which the assertion in the lambda reports.
    expectRegisteredOn(dynamic_cast<platform::Component*>(JsonManager::Instance()), "JsonManager");
    expectRegisteredOn(dynamic_cast<platform::Component*>(SceneManager::Instance()), "SceneManager");
    expectRegisteredOn(dynamic_cast<platform::Component*>(VibroManager::Instance()), "VibroManager");
    expectRegisteredOn(dynamic_cast<platform::Component*>(InputController::Instance()), "InputController");
    // Checked after the Instance() calls above, so it also shows that those calls found the boot's
    // managers instead of making new ones on demand.
    EXPECT_EQ(engine.Captured().Count("wasn't created. Creating hot instance."), 0u);

    // Each manager initialises as it is added, in the boot order.
    const size_t json = IndexOfLine("JSON client wasn't assigned!");
    const size_t haptics = IndexOfLine("Tovrin -> Vibration -> HapticsVibroClient -> Haptic initialized.");
    const size_t input = IndexOfLine("Tovrin -> InputController -> multiTouchEnabled = 'True'");
    // Checking the last index is enough. A missing line has an index equal to the entry count, so
    // input below the count, with json < haptics < input, proves that all three lines were logged.
    ASSERT_LT(input, engine.Captured().Entries().size());
    EXPECT_LT(json, haptics);
    EXPECT_LT(haptics, input);
}

TEST_F(BootTest, AsyncFirstScene_LoadStartsAtCreation_ActivatesOnlyOnceFirstFrameRoutineSawServiceLoaded)
{
    auto settings = AddSettings();
    AddService(*settings, 5);
    world.LoadScene("Boot");

    // The shared pointer keeps the transition alive for the test, so its state can still be read
    // once the switch is over.
    const std::shared_ptr<ISceneTransition> preload = SceneManager::Instance()->OnGoingSceneTransition();
    ASSERT_NE(preload, nullptr) << "the first scene is asked for during creation";
    EXPECT_EQ(preload->SceneName(), "Game");
    EXPECT_TRUE(preload->Async());
    EXPECT_TRUE(preload->IsManuallyActivated());
    EXPECT_FALSE(preload->IsActivationAllowed());

    // Four frames stop short of frame 5, where the service starts to report loaded, yet they are
    // enough for the background build to finish.
    Frames(4);
    EXPECT_THAT(builds, ElementsAre("Game")) << "built in the background, held";
    EXPECT_EQ(world.ActiveSceneName(), "Boot");
    EXPECT_FALSE(preload->IsActivationAllowed());
    EXPECT_EQ(preload->State(), LoadSceneState::OnGoing);

    // Also fails on a timeout, since -1 is not above 5. The bound is strict because the service is
    // first seen loaded on frame 5 and the scene becomes active later than that.
    EXPECT_GT(FramesUntilScene("Game"), 5);
    EXPECT_EQ(preload->State(), LoadSceneState::Activated);
    EXPECT_EQ(world.Find("Initializer"), nullptr) << "the boot component goes with the boot scene";
    // The scene manager sits on a persistent object, so it outlives the boot scene that created
    // it.
    EXPECT_NE(world.Find("SceneManager"), nullptr);
}

TEST_F(BootTest, AsyncFirstScene_ServiceReadyAtOnce_ActivationWaitsForTheFirstFrame)
{
    auto settings = AddSettings();
    AddService(*settings, 0);
    world.LoadScene("Boot");

    const std::shared_ptr<ISceneTransition> preload = SceneManager::Instance()->OnGoingSceneTransition();
    ASSERT_NE(preload, nullptr);
    // The service already reports loaded at this point, so a boot that checked it during creation
    // would have released the scene and would fail here.
    EXPECT_FALSE(preload->IsActivationAllowed()) << "only the first-frame routine releases it";
    Frames(1);
    EXPECT_TRUE(preload->IsActivationAllowed());
    EXPECT_NE(FramesUntilScene("Game"), -1);
}

TEST_F(BootTest, SyncFirstScene_NoLoadStartsBeforeServiceReportsLoaded)
{
    auto settings = AddSettings();
    settings->sceneManagement.loadFirstSceneAsync = false;
    AddService(*settings, 5);
    world.LoadScene("Boot");
    struct Started {
        int64_t frame;
        bool manual;
    };
    std::vector<Started> started;
    // Added after the boot scene's creation, so a switch started earlier would not be recorded;
    // the checks on the ongoing transition and on builds cover that case. The listener refers to
    // the local vector, so no transition may start once the test body has ended.
    SceneManager::Instance()->OnSceneTransitionStarted().Add(
        [&](std::shared_ptr<ISceneTransition> transition) { started.push_back({Frame(), transition->IsManuallyActivated()}); });

    // Still before frame 5, so with async loading off nothing may be ongoing, built or announced.
    Frames(4);
    EXPECT_EQ(SceneManager::Instance()->OnGoingSceneTransition(), nullptr);
    EXPECT_TRUE(builds.empty());
    EXPECT_TRUE(started.empty());

    EXPECT_NE(FramesUntilScene("Game"), -1);
    // One plain (self-activating) switch, started once the service was loaded.
    ASSERT_EQ(started.size(), 1u);
    // A lower bound, not an exact frame: the rule is that the load waits for the service, not how
    // many frames later it starts.
    EXPECT_GE(started[0].frame, 5);
    EXPECT_FALSE(started[0].manual);
}

TEST_F(BootTest, FirstSceneLoadCondition_WinsOverFirstScene)
{
    auto settings = AddSettings();
    settings->sceneManagement.firstScene = "Game";
    settings->sceneManagement.firstSceneLoadCondition = std::make_shared<NamedCondition>("Other");
    // Checks the choice on the settings alone first, so a failure here points to the settings and
    // a failure further down to the boot.
    EXPECT_EQ(settings->sceneManagement.GetFirstSceneToLoad(), "Other");

    world.LoadScene("Boot");
    EXPECT_NE(FramesUntilScene("Other"), -1);
    // The list holds "Other" alone, so "Game" was not preloaded on the side either.
    EXPECT_THAT(builds, ElementsAre("Other"));
}

TEST_F(BootTest, WithoutSettingsAsset_Defaults_GamePreloadedNoServiceNoVibrationClientMultiTouchOn)
{
    // Turned off beforehand, so that finding it on later proves the boot applied the default.
    engine.GetInput().SetMultiTouchEnabled(false);
    world.LoadScene("Boot");

    const std::shared_ptr<ISceneTransition> preload = SceneManager::Instance()->OnGoingSceneTransition();
    ASSERT_NE(preload, nullptr);
    EXPECT_EQ(preload->SceneName(), "Game");
    EXPECT_TRUE(preload->IsManuallyActivated());
    Frames(1);
    EXPECT_TRUE(preload->IsActivationAllowed()) << "no service to wait for";
    EXPECT_NE(FramesUntilScene("Game"), -1);

    EXPECT_TRUE(engine.GetInput().MultiTouchEnabled());
    EXPECT_TRUE(HasLine("Tovrin -> InputController -> multiTouchEnabled = 'True'"));
    // With no client set the call must do nothing: no haptic is played and the haptics are not
    // even initialised.
    VibroManager::Instance()->Call(VibroType::ImpactHeavy);
    EXPECT_TRUE(engine.GetHaptics().Played().empty());
    EXPECT_FALSE(engine.GetHaptics().IsInitialised());
    // Looks for the client's name anywhere in a line, so any message from that client would be
    // counted.
    EXPECT_EQ(engine.Captured().Count("HapticsVibroClient"), 0u);
    EXPECT_EQ(JsonManager::Instance()->Client(), nullptr);
    // Counted by hand because both the level and the whole text have to match, and exactly one
    // such entry is expected.
    size_t noClient = 0;
    for (const platform::LogEntry& e : engine.Captured().Entries()) {
        if (e.level == platform::LogLevel::Error && e.text == "JSON client wasn't assigned!") ++noClient;
    }
    EXPECT_EQ(noClient, 1u);
}

TEST_F(BootTest, ServiceThatNeverLoads_FirstSceneNeverActivates)
{
    auto settings = AddSettings();
    // The frame counter can't reach this value in a test, so the wait never ends.
    AddService(*settings, INT64_MAX);
    world.LoadScene("Boot");
    const std::shared_ptr<ISceneTransition> preload = SceneManager::Instance()->OnGoingSceneTransition();
    ASSERT_NE(preload, nullptr);

    // Runs twice the usual limit, so a scene that activates merely late, after some timeout, would
    // be caught too.
    EXPECT_EQ(FramesUntilScene("Game", 60), -1);
    EXPECT_EQ(preload->State(), LoadSceneState::OnGoing);
    EXPECT_LT(preload->LoadPercent(), 1.0f);
    // The manager remains busy with the very same transition; it neither drops the load nor starts
    // another.
    EXPECT_EQ(SceneManager::Instance()->OnGoingSceneTransition(), preload);
}

TEST(BootFailureTest, FailedFirstSceneLoad_IsLoggedOnceAndNotRetried)
{
    for (const bool async : {true, false}) {
        SCOPED_TRACE(async ? "async" : "sync");
        // A fresh engine for each pass, destroyed at the end of the iteration, so the managers,
        // settings and log of the async run can't leak into the sync one.
        platform::Engine run{platform::EngineSettings{}};
        RegisterBootScene(run.GetWorld());
        auto settings = std::make_shared<TovrinSettings>();
        // No scene is registered under this name, so the load has to fail.
        settings->sceneManagement.firstScene = "Missing";
        settings->sceneManagement.loadFirstSceneAsync = async;
        run.GetResources().Add(TovrinSettings::ResourcesPath(), settings);
        run.GetWorld().LoadScene("Boot");
        // Enough frames for a retry to show up as a second error.
        for (int i = 0; i < 20; ++i) run.Frame();

        size_t errors = 0;
        for (const platform::LogEntry& e : run.Captured().Entries()) {
            // Matches on the scene's name, not on a fixed text, so an error about the same failure
            // from another place would also raise the count above 1.
            if (e.level == platform::LogLevel::Error && e.text.find("Missing") != std::string::npos) ++errors;
        }
        EXPECT_EQ(errors, 1u);
        EXPECT_EQ(run.GetWorld().ActiveSceneName(), "Boot");
        EXPECT_EQ(SceneManager::Instance()->OnGoingSceneTransition(), nullptr) << "the manager is free again";
    }
}

TEST_F(BootTest, HotInstancesReadBeforeBoot_StayRegistered_BootCopiesRemoveThemselves)
{
    auto settings = AddSettings();
    settings->vibro.client = std::make_shared<HapticsVibroClient>();
    // Reading an instance before the boot creates it on the spot. These two calls make the hot
    // instances that the boot then meets.
    IVibroManager* vibro = VibroManager::Instance();
    ISceneManager* scenes = SceneManager::Instance();
    // Serves as a marker: the settings leave vibration enabled, so a boot copy that initialised
    // over this instance would turn it back on.
    vibro->SetEnabled(false);

    world.LoadScene("Boot");
    EXPECT_EQ(VibroManager::Instance(), vibro);
    EXPECT_EQ(SceneManager::Instance(), scenes);
    for (const char* name : {"SceneManager", "VibroManager"}) {
        // The copies can still be found right after the load but are already inactive; their
        // removal takes effect during the next frame.
        platform::SceneObject* copy = world.Find(name);
        ASSERT_NE(copy, nullptr) << name;
        EXPECT_FALSE(copy->ActiveSelf()) << name;
    }
    Frames(1);
    // The lookup by name finds nothing although the hot instance lives on, so the object that
    // holds it goes by a different name from the boot's.
    EXPECT_EQ(world.Find("SceneManager"), nullptr);
    EXPECT_EQ(world.Find("VibroManager"), nullptr);
    EXPECT_NE(world.Find("InputController"), nullptr) << "a manager nobody read is the boot's own";
    // One initialisation in total, done by the hot instance; a second would mean that the boot's
    // copy had also started the client.
    EXPECT_EQ(engine.Captured().Count("Haptic initialized."), 1u);
    EXPECT_FALSE(vibro->Enabled()) << "the boot's copy never initialised over the hot instance";

    EXPECT_NE(FramesUntilScene("Game"), -1) << "the hot scene manager serves the boot";
}

TEST_F(BootTest, SettingsInstanceBeforeBoot_LoadsTheAssetOnTheSpot)
{
    auto settings = AddSettings();
    // Must be set before the controller is first read, since the flag is applied while the
    // controller initialises.
    settings->input.multitouchEnabled = false;
    EXPECT_EQ(TovrinSettings::Instance(), settings);

    // Called for its side effect alone: the first read creates the controller, which applies the
    // flag to the engine's input at once.
    InputController::Instance(); // a hot instance reads the settings as it initialises
    EXPECT_FALSE(engine.GetInput().MultiTouchEnabled());
    EXPECT_TRUE(HasLine("Tovrin -> InputController -> multiTouchEnabled = 'False'"));
}

TEST(TovrinSettingsTest, Instance_WithoutAsset_MakesDefaultsOnce_AndFollowsTheEngineThatHoldsIt)
{
    std::shared_ptr<TovrinSettings> previous;
    {
        // The inner scope destroys this engine before the next one is made, which is what lets the
        // test see whether the cached settings go with it.
        platform::Engine engine{platform::EngineSettings{}};
        std::shared_ptr<TovrinSettings> defaults = TovrinSettings::Instance();
        ASSERT_NE(defaults, nullptr);
        EXPECT_EQ(TovrinSettings::Instance(), defaults) << "cached";
        // The defaults are cached for later calls but not added to the engine's resources, so a
        // lookup by path still finds nothing.
        EXPECT_FALSE(engine.GetResources().Has(TovrinSettings::ResourcesPath())) << "never saved";
        EXPECT_EQ(defaults->initialization.appInitializer, nullptr);
        EXPECT_TRUE(defaults->sceneManagement.loadFirstSceneAsync);
        EXPECT_EQ(defaults->sceneManagement.firstSceneLoadCondition, nullptr);
        EXPECT_EQ(defaults->sceneManagement.GetFirstSceneToLoad(), "Game");
        EXPECT_TRUE(defaults->json.enabled);
        EXPECT_EQ(defaults->json.client, nullptr);
        EXPECT_TRUE(defaults->vibro.enabled);
        EXPECT_EQ(defaults->vibro.client, nullptr);
        EXPECT_TRUE(defaults->input.multitouchEnabled);
    }
    platform::Engine engine{platform::EngineSettings{}};
    auto asset = std::make_shared<TovrinSettings>();
    engine.GetResources().Add(TovrinSettings::ResourcesPath(), asset);
    // If the cache had survived the first engine, this would return the old defaults and never
    // look at the asset.
    EXPECT_EQ(TovrinSettings::Instance(), asset) << "the earlier engine's settings went with it";
}

TEST(TovrinSettingsTest, SetInstance_ServesTheGivenSettingsForTheRunningEngineOnly)
{
    {
        platform::Engine engine{platform::EngineSettings{}};
        auto set = std::make_shared<TovrinSettings>();
        set->sceneManagement.firstScene = "Set";
        // The test gives up its own reference, so the next line works only if SetInstance has kept
        // the settings alive.
        TovrinSettings::SetInstance(std::move(set)); // the caller keeps no reference
        EXPECT_EQ(TovrinSettings::Instance()->sceneManagement.firstScene, "Set");
    }
    platform::Engine engine{platform::EngineSettings{}};
    // The new engine has no asset, so "Game" comes from fresh defaults; "Set" would mean that the
    // earlier settings had carried over.
    EXPECT_EQ(TovrinSettings::Instance()->sceneManagement.firstScene, "Game");
}

TEST(TovrinSettingsTest, LoadOrCreate_TypeThatCanNeitherLoadNorBeMade_ThrowsWithTypeAndPath)
{
    platform::Engine engine{platform::EngineSettings{}};
    try {
        LoadOrCreateSettingsAsset<NeedsArguments>("Assets/Resources/Needs.asset", "Needs");
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        // The message names the type with its namespaces and gives the second argument, the
        // resources path, not the asset path. The comparison is exact, so moving or renaming the
        // struct changes the expected text.
        EXPECT_STREQ(e.what(), "Resources object of type 'Tovrin::testing::NeedsArguments' doesn't exist at path 'Needs'");
    }
    // The same call succeeds once an object exists at the path, which shows that a default
    // constructor is needed for making settings but not for loading them.
    engine.GetResources().Add("Needs", std::make_shared<NeedsArguments>(3));
    EXPECT_EQ(LoadOrCreateSettingsAsset<NeedsArguments>("Assets/Resources/Needs.asset", "Needs")->value, 3);
}

} // namespace
} // namespace Tovrin::testing
