// The service-manager pattern as the framework's managers follow it: hot instances, persistence,
// duplicates brought by scenes, and the slot clearing when a manager goes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Component.h"
#include "core/SceneObject.h"
#include "core/World.h"
#include "engine/Engine.h"
#include "engine/RunningEngine.h"
#include "framework/boot/TovrinSettings.h"
#include "framework/haptics/VibroClient.h"
#include "framework/haptics/VibroManager.h"
#include "framework/input/InputController.h"
#include "framework/json/JsonManager.h"
#include "framework/scenes/SceneManager.h"

namespace Tovrin::testing {
namespace {

// One manager as the tests reach it.
struct ManagerCase {
    // Used as written in three places: the object name in the "WithCopies" scene, the stem of the
    // hot instance's name ("JsonManager" gives "JsonManager_HOT_INSTANCE") and the start of its
    // creation log line.
    std::string name;
    std::function<platform::Component*()> instance;                    // reads Instance()
    std::function<platform::Component*(platform::SceneObject&)> add;   // adds one to an object
    // Empty where no line is expected; the tests then skip that check.
    std::string initLine;                                              // logged by its initialisation
};

// Builds one table row from the manager's type. An `initLine` given here must match the logged
// text in full, since Lines() compares whole entries.
template <typename Manager>
ManagerCase Case(std::string name, std::string initLine = "")
{
    // The lambda calls Instance() when it is invoked, not when the row is built. Building the
    // table therefore creates no manager, so it can be done inside a scene builder or with no
    // engine running.
    return {name, [] { return dynamic_cast<platform::Component*>(Manager::Instance()); },
            [](platform::SceneObject& object) -> platform::Component* { return object.AddComponent<Manager>(); },
            std::move(initLine)};
}

// Returns a new table on every call, in the same order. Tests that keep a parallel `registered`
// vector rely on that order to match index i with the same manager.
std::vector<ManagerCase> Managers()
{
    return {
        Case<JsonManager>("JsonManager", "JSON client wasn't assigned!"),
        Case<SceneManager>("SceneManager"),
        Case<VibroManager>("VibroManager", "Tovrin -> Vibration -> HapticsVibroClient -> Haptic initialized."),
        Case<InputController>("InputController", "Tovrin -> InputController -> multiTouchEnabled = 'True'"),
    };
}

// Counts its frames: a component of a duplicate's object must get none.
class FrameCounter final : public platform::ComponentOf<FrameCounter> {
public:
    // Must be set before the first frame callback, because both overrides increment through it
    // without a null check.
    int* frames = nullptr;

protected:
    // The first-frame callback counts as well as Update(), so a duplicate that got no further than
    // its first frame would still show up in the total.
    void OnFirstFrame() override { ++*frames; }
    void Update() override { ++*frames; }
};

// Gives each test an engine with settings in its resources and two registered scenes. No manager
// is created here: a test decides when that happens by making the first Instance() call.
class ServiceSingletons : public ::testing::Test {
protected:
    ServiceSingletons()
    {
        // The settings go into the resources before any manager is read, because the expected
        // initialisation lines depend on them: the missing JSON client and the haptics client both
        // show up in the log.
        auto settings = std::make_shared<TovrinSettings>();
        settings->vibro.client = std::make_shared<HapticsVibroClient>(); // no JSON client: its manager says so
        engine.GetResources().Add(TovrinSettings::ResourcesPath(), settings);
        // Holds no manager at all, so any manager still registered after loading it must have
        // survived from before.
        world.RegisterScene("Other", [](platform::SceneBuild& build) { build.world.CreateObject("Scenery"); });
        // A scene that brings its own copy of every manager, with a frame counter beside each.
        world.RegisterScene("WithCopies", [this](platform::SceneBuild& build) {
            // The counter is attached before the manager, so it is already on the object when
            // adding the duplicate manager switches that object off.
            for (const ManagerCase& manager : Managers()) {
                platform::SceneObject* object = build.world.CreateObject(manager.name);
                object->AddComponent<FrameCounter>()->frames = &copyFrames;
                manager.add(*object);
            }
        });
    }

    // Counts captured entries whose whole text equals `text`; an entry that merely contains it
    // does not count.
    size_t Lines(const std::string& text) const
    {
        size_t count = 0;
        for (const platform::LogEntry& entry : engine.Captured().Entries()) count += entry.text == text ? 1 : 0;
        return count;
    }

    int copyFrames = 0; // declared before the engine, whose objects point at it
    platform::Engine engine{platform::EngineSettings{}};
    // Bound to the engine's own world, so it has to be declared after the engine.
    platform::World& world = engine.GetWorld();
};

// The first read finds an empty slot and has to create the manager; the second read must return
// the same component.
TEST_F(ServiceSingletons, Instance_WithNoneRegistered_CreatesPersistentInitialisedHotInstanceOnce)
{
    for (const ManagerCase& manager : Managers()) {
        SCOPED_TRACE(manager.name);
        platform::Component* first = manager.instance();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->Owner().Name(), manager.name + "_HOT_INSTANCE");
        EXPECT_EQ(first->Owner().Parent(), nullptr);
        EXPECT_TRUE(first->Owner().IsPersistent());
        EXPECT_EQ(manager.instance(), first);
        // Checked after two reads, so a count of 1 shows that the second read created nothing.
        EXPECT_EQ(Lines(manager.name + " wasn't created. Creating hot instance."), 1u);
        if (!manager.initLine.empty()) {
            EXPECT_EQ(Lines(manager.initLine), 1u);
        }
    }
}

// Order matters here: the managers are read first, so their slots are taken by the time the scene
// builds its copies.
TEST_F(ServiceSingletons, SceneCarryingItsOwnCopies_AddsNothing_CopiesOffAtOnceAndGoneAtFrameEnd)
{
    const std::vector<ManagerCase> managers = Managers();
    std::vector<platform::Component*> registered;
    for (const ManagerCase& manager : managers) registered.push_back(manager.instance());

    world.LoadScene("WithCopies");
    for (size_t i = 0; i < managers.size(); ++i) {
        const ManagerCase& manager = managers[i];
        SCOPED_TRACE(manager.name);
        // The name finds the copy and not the registered manager, whose object carries the
        // "_HOT_INSTANCE" suffix. Finding it before any frame has run also shows that the scene
        // was built within LoadScene() and that switched-off objects can still be found.
        platform::SceneObject* copy = world.Find(manager.name);
        ASSERT_NE(copy, nullptr);
        EXPECT_FALSE(copy->ActiveSelf()) << "a duplicate is switched off as it is created";
        EXPECT_EQ(manager.instance(), registered[i]);
    }

    // One frame does two jobs: it would give the copies' counters their callbacks if they were
    // still active, and at its end the copies are removed.
    engine.Frame();
    EXPECT_EQ(copyFrames, 0) << "no component of a duplicate's object gets another frame";
    for (size_t i = 0; i < managers.size(); ++i) {
        const ManagerCase& manager = managers[i];
        SCOPED_TRACE(manager.name);
        EXPECT_EQ(world.Find(manager.name), nullptr);
        EXPECT_EQ(manager.instance(), registered[i]);
        EXPECT_TRUE(registered[i]->Owner().ActiveInHierarchy());
        // Neither registered nor initialised: no second hot instance, no second initialisation.
        EXPECT_EQ(Lines(manager.name + " wasn't created. Creating hot instance."), 1u);
        if (!manager.initLine.empty()) {
            EXPECT_EQ(Lines(manager.initLine), 1u);
        }
    }
}

TEST_F(ServiceSingletons, LoadingAnotherScene_KeepsEveryManagerAndItsState)
{
    const std::vector<ManagerCase> managers = Managers();
    std::vector<platform::Component*> registered;
    for (const ManagerCase& manager : managers) registered.push_back(manager.instance());
    // State set on the instance itself, read back after the load to show that the manager was kept
    // with its contents.
    VibroManager::Instance()->SetEnabled(false);
    // The press gets a frame of its own before the scene changes, so the input controller is
    // already following it when the load happens.
    engine.GetInput().PressPointer({10.0f, 10.0f});
    engine.Frame();

    // The state is read straight from the returned operation, without a frame in between, so the
    // load must be complete when ChangeScene() returns.
    ASSERT_EQ(SceneManager::Instance()->ChangeScene("Other", false, false)->State(), LoadSceneState::Activated);
    engine.GetInput().MovePointer({14.0f, 13.0f});
    engine.Frame();

    ASSERT_EQ(world.ActiveSceneName(), "Other");
    for (size_t i = 0; i < managers.size(); ++i) {
        SCOPED_TRACE(managers[i].name);
        EXPECT_EQ(managers[i].instance(), registered[i]);
        EXPECT_EQ(Lines(managers[i].name + " wasn't created. Creating hot instance."), 1u);
    }
    EXPECT_FALSE(VibroManager::Instance()->Enabled());
    const MouseData press = InputController::Instance()->GetMouseData();
    EXPECT_TRUE(press.IsTouching()) << "the press begun before the load is still followed";
    // From (10, 10) to (14, 13) the pointer moves by 4 and 3, a distance of sqrt(16 + 9) = 5. A
    // controller that lost the press during the load would not have the starting point.
    EXPECT_FLOAT_EQ(press.SummaryDragDistance(), 5.0f);
}

TEST_F(ServiceSingletons, DestroyedManager_ClearsItsSlot_NextReadCreatesAFreshHotInstance)
{
    for (const ManagerCase& manager : Managers()) {
        SCOPED_TRACE(manager.name);
        platform::Component* first = manager.instance();
        // The id is copied before the destruction, since `first` may not be dereferenced
        // afterwards. Comparing ids is also more reliable than comparing pointers, because a new
        // component could be given the old one's address.
        const platform::ObjectId firstId = first->Id();
        // Destroys the whole object that holds the manager; the frame that follows lets the
        // destruction finish before the slot is read again.
        world.Destroy(&first->Owner());
        engine.Frame();

        platform::Component* second = manager.instance();
        ASSERT_NE(second, nullptr);
        EXPECT_NE(second->Id(), firstId);
        // Two lines: one for the first creation and one for the creation after the destruction.
        EXPECT_EQ(Lines(manager.name + " wasn't created. Creating hot instance."), 2u);
    }
}

// The slots are static, so they outlive an engine; what they refer to must not.
TEST(ServiceSingletonsAcrossEngines, ManagerOfAnEarlierEngine_ReadsAsAbsentInTheNext)
{
    // The second pass is the one that matters: its reads come after the first pass's engine has
    // been destroyed, while the static slots live on.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        platform::Engine engine{platform::EngineSettings{}};
        for (const ManagerCase& manager : Managers()) {
            platform::Component* instance = manager.instance();
            ASSERT_NE(instance, nullptr);
            // A reference left from the earlier run would belong to another world, so the
            // addresses would differ.
            EXPECT_EQ(&instance->GetWorld(), &engine.GetWorld());
            // The captured log belongs to this run's engine, so the expected count is 1 in both
            // passes instead of growing to 2.
            EXPECT_EQ(engine.Captured().Count(manager.name + " wasn't created. Creating hot instance."), 1u);
        }
    }
}

// A hot instance needs a world to live in: with no engine running there is none, and reading a
// manager says so instead of dereferencing nothing.
TEST(ServiceSingletonsAcrossEngines, ReadingAManagerWithNoEngineRunning_ThrowsNamingTheWorld)
{
    { platform::Engine gone{platform::EngineSettings{}}; }
    for (const ManagerCase& manager : Managers()) {
        SCOPED_TRACE(manager.name);
        // A try block is used in place of EXPECT_THROW so that the message can be examined as well
        // as the type.
        try {
            manager.instance();
            ADD_FAILURE() << "a manager was read with no engine running";
        } catch (const platform::NoEngineError& e) {
            EXPECT_NE(std::string(e.what()).find("world"), std::string::npos) << e.what();
        }
    }
}

} // namespace
} // namespace Tovrin::testing
