/*
 * Checks that instantiating a template or a live object gives an independent tree: children,
 * settings and flags come across, references within the source tree are turned to the copy, and
 * listeners and running routines stay behind. All tests but one build their source with MakePen,
 * pass it to world.Instantiate and inspect what comes back. Components of an active copy are
 * created inside that call, except while a scene is being built, when they wait for it to
 * activate. Templates stay out of the world's roots and get no callbacks.
 */
#include "core/Event.h"
#include "platform/core/WorldFixture.h"

namespace platform::testing {
namespace {

// A configured component with references in and out of its template, an event and a routine.
class Feeder : public ComponentOf<Feeder> {
public:
    int portions = 0;
    // The references cover an object in the same tree, a component on another object of that tree,
    // an object that may lie outside it, and the component itself. Only the outside one may keep
    // its target when the tree is copied.
    Ref<SceneObject> bowl;
    Ref<Feeder> partner;
    Ref<SceneObject> outside;
    Ref<Feeder> self;
    Event<int> fed;
    RoutineHandle routine;
    int created = 0;

    void StartFeeding()
    {
        // The endless loop keeps the routine running until something stops it. The lambda captures
        // nothing on purpose: it is a temporary that is gone after this statement, and a coroutine
        // reads captures from the lambda object each time it resumes.
        routine = StartRoutine([]() -> Routine {
            for (;;) co_await NextFrame{};
        }());
    }

protected:
    void OnCreated() override { ++created; }
};

class Instantiating : public WorldTest {
protected:
    static constexpr int kPenLayer = 3; // a layer no object starts on
    // Pen
    //   Bowl (a Feeder pointing at Pen's Feeder, inactive)
    SceneObject* MakePen(SceneObject* outsideObject)
    {
        // The outside object may be null, for tests that do not look at that reference.
        SceneObject* pen = world.CreateTemplate("Pen");
        pen->SetLocalPosition({1.0f, 2.0f, 3.0f});
        pen->SetLayer(kPenLayer);
        SceneObject* bowl = world.CreateObject("Bowl", pen);
        bowl->SetLocalPosition({0.0f, 0.5f, 0.0f});
        bowl->SetActive(false);
        Feeder* main = pen->AddComponent<Feeder>();
        main->portions = 4;
        main->bowl = bowl;
        main->outside = outsideObject;
        main->self = main;
        Feeder* inBowl = bowl->AddComponent<Feeder>();
        inBowl->partner = main;
        // The bowl is inactive and its component is disabled as well, so a copy has two separate
        // flags to carry over.
        inBowl->SetEnabled(false);
        // Set last because inBowl is made after main. The two now point at each other across
        // parent and child, so neither could be redirected by looking only at what was copied
        // before it.
        main->partner = inBowl;
        return pen;
    }
};

TEST_F(Instantiating, CopiesChildrenComponentsAndConfiguration)
{
    SceneObject* pen = MakePen(nullptr);
    SceneObject* copy = world.Instantiate(*pen);

    ASSERT_NE(copy, pen);
    EXPECT_EQ(copy->Name(), "Pen");
    EXPECT_EQ(copy->LocalPosition(), glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(copy->Layer(), kPenLayer);
    ASSERT_EQ(copy->Children().size(), 1u);
    SceneObject* bowl = copy->Children()[0];
    EXPECT_EQ(bowl->Name(), "Bowl");
    EXPECT_EQ(bowl->LocalPosition(), glm::vec3(0.0f, 0.5f, 0.0f));
    EXPECT_FALSE(bowl->ActiveSelf());
    Feeder* main = copy->GetComponent<Feeder>();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->portions, 4);
    // The copied component is a new one with an identity of its own.
    EXPECT_NE(main->Id(), pen->GetComponent<Feeder>()->Id());
    ASSERT_NE(bowl->GetComponent<Feeder>(), nullptr);
    EXPECT_FALSE(bowl->GetComponent<Feeder>()->Enabled());
    // The template has the same name but is no root, so the path below can only lead to the copy.
    EXPECT_EQ(world.Roots(), std::vector<SceneObject*>{copy});
    EXPECT_EQ(world.Find("Pen/Bowl"), bowl);
}

TEST_F(Instantiating, RefsInsideTemplatePointAtTheCopy_RefsOutsideStay)
{
    SceneObject* keeper = world.CreateObject("Keeper");
    SceneObject* pen = MakePen(keeper);
    SceneObject* copy = world.Instantiate(*pen);

    Feeder* main = copy->GetComponent<Feeder>();
    Feeder* inBowl = copy->Children()[0]->GetComponent<Feeder>();
    EXPECT_EQ(main->bowl.Get(), copy->Children()[0]);
    EXPECT_EQ(main->partner.Get(), inBowl);
    // A reference copied as it stands would still lead to the template's Feeder.
    EXPECT_EQ(main->self.Get(), main);
    EXPECT_EQ(inBowl->partner.Get(), main);
    EXPECT_EQ(main->outside.Get(), keeper);
    // The template keeps its own.
    EXPECT_EQ(pen->GetComponent<Feeder>()->bowl.Get(), pen->Children()[0]);
}

TEST_F(Instantiating, CopyTakesTemplateActiveFlag)
{
    for (bool active : {true, false}) {
        // The second round adds another template named "Pen" to the same world, so the checks go
        // through the returned pointers and not through names.
        SceneObject* pen = MakePen(nullptr);
        pen->SetActive(active);
        SceneObject* copy = world.Instantiate(*pen);
        Feeder* main = copy->GetComponent<Feeder>();

        EXPECT_EQ(copy->ActiveSelf(), active);
        EXPECT_EQ(copy->ActiveInHierarchy(), active);
        // No frame has run yet: OnCreated comes inside Instantiate if the copy is active, and not
        // at all so far if it is inactive.
        EXPECT_EQ(main->created, active ? 1 : 0);
        EXPECT_EQ(main->IsActiveAndEnabled(), active);
        // The inactive child and the disabled component stay so.
        EXPECT_FALSE(copy->Children()[0]->ActiveInHierarchy());
        EXPECT_EQ(copy->Children()[0]->GetComponent<Feeder>()->created, 0);
    }
}

TEST_F(Instantiating, TemplatesNeverRun)
{
    SceneObject* pen = world.CreateTemplate("Pen");
    Recorder* recorder = AddRecorder(pen, "T");
    SceneObject* child = world.CreateObject("Child", pen);
    AddRecorder(child, "C");
    // Switching the flag off and on must cause no callbacks in a template. It ends switched on, so
    // the copy made below starts active.
    pen->SetActive(false);
    pen->SetActive(true);
    Frames(2);

    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(pen->ActiveInHierarchy());
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_FALSE(recorder->IsCreated());
    // A component that does not run cannot start a routine and gives back an empty handle.
    EXPECT_TRUE(recorder->StartRoutine([]() -> Routine { co_return; }()).IsEmpty());
    EXPECT_EQ(world.Find("Pen"), nullptr);
    EXPECT_EQ(world.FindTemplate("Pen"), pen);
    EXPECT_EQ(world.Templates(), std::vector<SceneObject*>{pen});
    EXPECT_EQ(pen->Path(), "Pen");
    EXPECT_EQ(child->Path(), "Pen/Child");

    world.Instantiate(*pen);
    // The parent is both created and enabled before the child is created, so the order is by
    // object and not by kind of callback.
    EXPECT_EQ(Take(), (Calls{"T.OnCreated", "T.OnBecameEnabled", "C.OnCreated", "C.OnBecameEnabled"}));
}

TEST_F(Instantiating, CopiedEventHasNoListeners)
{
    SceneObject* pen = MakePen(nullptr);
    int heard = 0;
    pen->GetComponent<Feeder>()->fed.Add([&](int) { ++heard; });

    Feeder* copy = world.Instantiate(*pen)->GetComponent<Feeder>();
    EXPECT_FALSE(copy->fed.HasListeners());
    copy->fed.Raise(1);
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(pen->GetComponent<Feeder>()->fed.ListenerCount(), 1u);
}

TEST_F(Instantiating, CopyOfLiveObject_DoesNotCopyRoutines)
{
    // A live copy is needed as the source, because a component in a template cannot start
    // routines.
    SceneObject* live = world.Instantiate(*MakePen(nullptr));
    Feeder* original = live->GetComponent<Feeder>();
    original->StartFeeding();
    ASSERT_EQ(world.Routines().RunningCount(), 1u);

    Feeder* copy = world.Instantiate(*live)->GetComponent<Feeder>();
    // A copied routine would have made this 2.
    EXPECT_EQ(world.Routines().RunningCount(), 1u);
    // The copy's handle copies as empty: it must not report the original's routine as its own.
    EXPECT_TRUE(copy->routine.IsEmpty());
    EXPECT_FALSE(copy->routine.IsRunning());

    // Stopping by an empty handle must do nothing. If the handle still named the original's
    // routine, this call would end it.
    copy->StopRoutine(copy->routine);
    EXPECT_TRUE(original->routine.IsRunning());
    // Resumes the routine once, and it waits again for the next frame, so it still counts as
    // running.
    Frame();
    EXPECT_EQ(world.Routines().RunningCount(), 1u);
}

TEST_F(Instantiating, ParentAndWorldPoseFromOptions)
{
    SceneObject* pen = MakePen(nullptr);
    SceneObject* yard = world.CreateObject("Yard");
    yard->SetLocalPosition({10.0f, 0.0f, 0.0f});
    const glm::vec3 position{12.0f, 1.0f, 0.0f};
    const glm::quat rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f));

    InstantiateOptions options;
    options.parent = yard;
    // The options hold pointers, so both values must outlive the Instantiate call. Without them
    // the copy keeps the template's local pose, as the first test shows.
    options.position = &position;
    options.rotation = &rotation;
    SceneObject* copy = world.Instantiate(*pen, options);

    EXPECT_EQ(copy->Parent(), yard);
    EXPECT_EQ(copy->Path(), "Yard/Pen");
    EXPECT_NEAR(glm::distance(copy->Position(), position), 0.0f, 1e-5f);
    // The position asked for is in world space: x = 12 under a yard at x = 10 leaves a local x of
    // 2.
    EXPECT_NEAR(glm::distance(copy->LocalPosition(), glm::vec3(2.0f, 1.0f, 0.0f)), 0.0f, 1e-5f);
    // A quaternion and its negative describe the same rotation, so only the size of the dot
    // product counts.
    EXPECT_NEAR(std::abs(glm::dot(copy->Rotation(), rotation)), 1.0f, 1e-5f);
}

TEST_F(Instantiating, PrepareRunsBeforeAnyComponentIsCreated)
{
    SceneObject* pen = MakePen(nullptr);
    // Starts at -1 so that a prepare step that never ran cannot pass for a count of 0.
    int createdWhenPrepared = -1;
    InstantiateOptions options;
    // The copy's components already exist at this point but their OnCreated has not run, so values
    // set here are in place when it does.
    options.prepare = [&](SceneObject& root) {
        createdWhenPrepared = root.GetComponent<Feeder>()->created;
        root.GetComponent<Feeder>()->portions = 9;
    };

    SceneObject* copy = world.Instantiate(*pen, options);
    EXPECT_EQ(createdWhenPrepared, 0);
    EXPECT_EQ(copy->GetComponent<Feeder>()->created, 1);
    EXPECT_EQ(copy->GetComponent<Feeder>()->portions, 9);
}

TEST_F(Instantiating, DuringSceneBuild_CopyIsHeldWithTheScene)
{
    SceneObject* pen = MakePen(nullptr);
    int createdDuringBuild = -1;
    // Capturing locals by reference works because LoadScene runs the builder before it returns.
    world.RegisterScene("Zoo", [&](SceneBuild& build) {
        createdDuringBuild = build.world.Instantiate(*pen)->GetComponent<Feeder>()->created;
    });

    world.LoadScene("Zoo");
    EXPECT_EQ(createdDuringBuild, 0);
    ASSERT_NE(world.Find("Pen"), nullptr);
    // Activation, later in the same LoadScene call, creates the held copy's component.
    EXPECT_EQ(world.Find("Pen")->GetComponent<Feeder>()->created, 1);
}

} // namespace
} // namespace platform::testing
