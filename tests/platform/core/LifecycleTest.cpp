/*
 * Pins down which lifecycle calls a component gets, how often and in what order, while it and its
 * object are switched, moved and destroyed. Recorders append their calls to a shared log, and Take
 * returns what was added since the last Take, so tests call it after the setup to drop the calls
 * they do not check. Frame runs one round of updates and then carries out pending destroys, while
 * FlushDestroyed does only the latter. Several tests install hooks that change the world from
 * inside a lifecycle call, where the activation or destruction in progress has to cope with the
 * change.
 */
#include "platform/core/WorldFixture.h"

namespace platform::testing {
namespace {

using Lifecycle = WorldTest;

TEST_F(Lifecycle, AddedToActiveObject_CreatedAndEnabledAtOnce)
{
    SceneObject* object = world.CreateObject("Keeper");
    Recorder* keeper = AddRecorder(object, "A");

    EXPECT_EQ(Take(), (Calls{"A.OnCreated", "A.OnBecameEnabled"}));
    EXPECT_TRUE(keeper->IsCreated());
    EXPECT_TRUE(keeper->IsActiveAndEnabled());
}

TEST_F(Lifecycle, CreatedOnFirstActivation_NotBefore)
{
    SceneObject* object = world.CreateObject("Keeper");
    object->SetActive(false);
    Recorder* keeper = AddRecorder(object, "A");
    // A passing frame must not create the component either; only activation of its object does.
    Frame();

    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(keeper->IsCreated());

    object->SetActive(true);
    EXPECT_EQ(Take(), (Calls{"A.OnCreated", "A.OnBecameEnabled"}));
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_EQ(Take(), (Calls{"A.OnBecameDisabled", "A.OnBecameEnabled"})); // created once only
}

TEST_F(Lifecycle, DisabledComponentOnActivation_CreatedButNotEnabled)
{
    SceneObject* object = world.CreateObject("Keeper");
    object->SetActive(false);
    Recorder* keeper = AddRecorder(object, "A");
    // Creation depends on the object being active, while enabling needs the component's own flag
    // as well. With this flag off, the activation below brings only the first of the two calls.
    keeper->SetEnabled(false);

    object->SetActive(true);
    EXPECT_EQ(Take(), (Calls{"A.OnCreated"}));
    keeper->SetEnabled(true);
    EXPECT_EQ(Take(), (Calls{"A.OnBecameEnabled"}));
}

TEST_F(Lifecycle, EnabledAndDisabled_OnEachSwitchOfObjectAndComponent)
{
    SceneObject* object = world.CreateObject("Keeper");
    Recorder* keeper = AddRecorder(object, "A");
    Take();

    // The steps build on each other, so their order matters: each expected list holds only if the
    // earlier steps have run.
    struct Step {
        const char* what;
        std::function<void()> act;
        Calls expected;
    };
    // The calls follow the combined state, object active and component enabled, and come only when
    // that changes. After "component off" the combination is false, so switching the object off
    // and the component back on log nothing; only "object on with component on" makes it true
    // again.
    const std::vector<Step> steps = {
        {"object off", [&] { object->SetActive(false); }, {"A.OnBecameDisabled"}},
        {"object off again", [&] { object->SetActive(false); }, {}},
        {"object on", [&] { object->SetActive(true); }, {"A.OnBecameEnabled"}},
        {"component off", [&] { keeper->SetEnabled(false); }, {"A.OnBecameDisabled"}},
        {"component off again", [&] { keeper->SetEnabled(false); }, {}},
        {"object off while component off", [&] { object->SetActive(false); }, {}},
        {"component on while object off", [&] { keeper->SetEnabled(true); }, {}},
        {"object on with component on", [&] { object->SetActive(true); }, {"A.OnBecameEnabled"}},
        {"component on again", [&] { keeper->SetEnabled(true); }, {}},
    };
    for (const Step& step : steps) {
        step.act();
        // The name of the step is added to the message, since a failure in this loop would
        // otherwise not tell which step it was.
        EXPECT_EQ(Take(), step.expected) << step.what;
    }
}

TEST_F(Lifecycle, FirstFrame_BeforeFirstUpdate_Once)
{
    AddRecorder(world.CreateObject("Keeper"), "A");
    Take();

    Frame();
    EXPECT_EQ(Take(), (Calls{"A.OnFirstFrame", "A.FixedUpdate", "A.Update", "A.LateUpdate"}));
    Frame();
    EXPECT_EQ(Take(), (Calls{"A.FixedUpdate", "A.Update", "A.LateUpdate"}));
    // Re-enabling does not bring a second first frame.
    world.Find("Keeper")->SetActive(false);
    world.Find("Keeper")->SetActive(true);
    Take();
    Frame();
    EXPECT_EQ(Take(), (Calls{"A.FixedUpdate", "A.Update", "A.LateUpdate"}));
}

TEST_F(Lifecycle, FirstFrame_WaitsUntilTheComponentIsEnabled)
{
    Recorder* keeper = AddRecorder(world.CreateObject("Keeper"), "A");
    keeper->SetEnabled(false);
    Take();

    // A frame spent disabled must not use up the first-frame call, which is still due after
    // enabling.
    Frame();
    EXPECT_TRUE(Take().empty());

    keeper->SetEnabled(true);
    Take();
    Frame();
    EXPECT_EQ(Take(), (Calls{"A.OnFirstFrame", "A.FixedUpdate", "A.Update", "A.LateUpdate"}));
}

TEST_F(Lifecycle, AddedDuringUpdate_FirstFrameAndUpdatesFromNextFrame)
{
    SceneObject* object = world.CreateObject("Keeper");
    Recorder* spawner = AddRecorder(object, "A");
    // Gets A's own first frame out of the way, so that the only OnFirstFrame expected later is
    // B's.
    Frame();
    spawner->onUpdate = [&](Recorder&) {
        spawner->onUpdate = nullptr;
        AddRecorder(world.CreateObject("Late"), "B");
    };
    Take();

    Frame();
    // B is created and enabled at once, in the middle of A's Update, but joins neither the rest of
    // this Update round nor the LateUpdate that follows.
    EXPECT_EQ(Take(), (Calls{"A.FixedUpdate", "A.Update", "B.OnCreated", "B.OnBecameEnabled", "A.LateUpdate"}));
    Frame();
    EXPECT_EQ(Take(), (Calls{"B.OnFirstFrame", "A.FixedUpdate", "B.FixedUpdate", "A.Update", "B.Update",
                             "A.LateUpdate", "B.LateUpdate"}));
}

TEST_F(Lifecycle, Updates_RunInOrderOfAddition)
{
    SceneObject* first = world.CreateObject("First");
    SceneObject* second = world.CreateObject("Second");
    // Added so that other orders would show: going by creation of the objects would put B first,
    // and grouping by object would put C before B.
    AddRecorder(second, "A");
    AddRecorder(first, "B");
    AddRecorder(second, "C");
    Frame();
    Take();

    Frame();
    EXPECT_EQ(Take(), (Calls{"A.FixedUpdate", "B.FixedUpdate", "C.FixedUpdate", "A.Update", "B.Update", "C.Update",
                             "A.LateUpdate", "B.LateUpdate", "C.LateUpdate"}));
}

TEST_F(Lifecycle, InactiveOrDisabled_GetsNoUpdates)
{
    SceneObject* off = world.CreateObject("Off");
    AddRecorder(off, "A");
    Recorder* disabled = AddRecorder(world.CreateObject("Disabled"), "B");
    Frame();
    // Two different ways to lose updates: A through its object's flag, B through its own.
    off->SetActive(false);
    disabled->SetEnabled(false);
    Take();

    Frame();
    EXPECT_TRUE(Take().empty());
}

TEST_F(Lifecycle, DestroyComponent_CarriedOutAtEndOfFrame)
{
    SceneObject* object = world.CreateObject("Keeper");
    Recorder* keeper = AddRecorder(object, "A");
    Frame();
    Take();
    Ref<Recorder> ref(keeper);

    // Only requests the destroy. Until the end of the frame the component can still be found,
    // references to it resolve and no call is made.
    world.Destroy(keeper);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(object->GetComponent<Recorder>(), keeper);
    EXPECT_TRUE(ref);

    Frame();
    // The component still takes part in the whole frame; the two closing calls come after
    // LateUpdate.
    EXPECT_EQ(Take(), (Calls{"A.FixedUpdate", "A.Update", "A.LateUpdate", "A.OnBecameDisabled", "A.OnDestroyed"}));
    EXPECT_EQ(object->GetComponent<Recorder>(), nullptr);
    EXPECT_TRUE(object->Components().empty());
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, DestroyObject_DisablesWholeSubtreeThenDestroysIt)
{
    SceneObject* parent = world.CreateObject("Parent");
    SceneObject* child = world.CreateObject("Child", parent);
    AddRecorder(parent, "P");
    AddRecorder(child, "C");
    Frame();
    Take();
    Ref<SceneObject> childRef(child);

    world.Destroy(parent);
    EXPECT_EQ(world.Find("Parent/Child"), child);
    // Carries out the destroy without running a frame, so no update calls appear in the log below.
    world.FlushDestroyed();

    // Disabling goes through the whole subtree before the first OnDestroyed, so no component of it
    // is still enabled when destruction calls begin. Within each round the parent comes before the
    // child.
    EXPECT_EQ(Take(), (Calls{"P.OnBecameDisabled", "C.OnBecameDisabled", "P.OnDestroyed", "C.OnDestroyed"}));
    EXPECT_EQ(world.Find("Parent"), nullptr);
    EXPECT_EQ(world.Find("Child"), nullptr);
    EXPECT_TRUE(world.Roots().empty());
    // The reference goes to the child, although only the parent was passed to Destroy.
    EXPECT_FALSE(childRef);
}

TEST_F(Lifecycle, DestroyDisabledComponent_OnlyOnDestroyed)
{
    Recorder* keeper = AddRecorder(world.CreateObject("Keeper"), "A");
    keeper->SetEnabled(false);
    Take();

    world.Destroy(keeper);
    world.FlushDestroyed();
    // OnBecameDisabled was already made when the component was switched off, so it is not
    // repeated. OnDestroyed is still due because the component had been created.
    EXPECT_EQ(Take(), (Calls{"A.OnDestroyed"}));
}

TEST_F(Lifecycle, DestroyNeverCreated_CallsNothing)
{
    SceneObject* object = world.CreateObject("Keeper");
    object->SetActive(false);
    AddRecorder(object, "A");
    // Its object is off, so B is never created, just like A. B is then destroyed alone and A
    // together with the object; neither way may log anything.
    Recorder* b = AddRecorder(object, "B");

    world.Destroy(b);
    Frame();
    EXPECT_TRUE(Take().empty());
    world.Destroy(object);
    Frame();
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(world.Find("Keeper"), nullptr);
}

TEST_F(Lifecycle, SwitchesOwnObjectOffInOnCreated_NoComponentOfItIsEnabled)
{
    SceneObject* object = world.CreateObject("Keeper");
    object->SetActive(false);
    Recorder* a = AddRecorder(object, "A");
    // The hook can be set after adding because the object is off, so OnCreated has not run yet.
    a->onCreated = [](Recorder& self) { self.Owner().SetActive(false); };
    AddRecorder(object, "B");

    object->SetActive(true);
    // After the hook, activation must look at the object's state again: A is not enabled any more
    // and B is not even created.
    EXPECT_EQ(Take(), (Calls{"A.OnCreated"}));
    EXPECT_FALSE(object->ActiveSelf());
    Frame();
    EXPECT_TRUE(Take().empty());

    object->SetActive(true);
    // A was created in the first attempt, so it is only enabled now. B missed that attempt and
    // gets both calls.
    EXPECT_EQ(Take(), (Calls{"A.OnBecameEnabled", "B.OnCreated", "B.OnBecameEnabled"}));
}

TEST_F(Lifecycle, SwitchesOwnObjectOffInOnCreated_WhenAddedToActiveObject)
{
    SceneObject* object = world.CreateObject("Keeper");
    // The hook goes in through the constructor because the object is active: OnCreated runs inside
    // AddComponent, and a hook assigned afterwards would come too late.
    object->AddComponent<Recorder>("A", &calls, [](Recorder& self) { self.Owner().SetActive(false); });
    // By now the object has been switched off by A's hook, so B is added to an inactive object and
    // has to wait.
    Recorder* late = AddRecorder(object, "B");

    EXPECT_EQ(Take(), (Calls{"A.OnCreated"}));
    EXPECT_FALSE(late->IsCreated());
}

TEST_F(Lifecycle, SwitchesParentOffInOnCreated_SiblingsAreNotCreated)
{
    SceneObject* parent = world.CreateObject("Parent");
    parent->SetActive(false);
    SceneObject* first = world.CreateObject("First", parent);
    SceneObject* second = world.CreateObject("Second", parent);
    Recorder* a = AddRecorder(first, "A");
    a->onCreated = [parent](Recorder&) { parent->SetActive(false); };
    AddRecorder(second, "B");

    parent->SetActive(true);
    // Switching off an ancestor from inside the walk ends it for the rest of the tree as well: A
    // is not enabled, and B, on a sibling object, is not created.
    EXPECT_EQ(Take(), (Calls{"A.OnCreated"}));
    EXPECT_FALSE(second->ActiveInHierarchy());
}

TEST_F(Lifecycle, DestroysOwnObjectInOnCreated_GoneAtEndOfFrameWithBalancedCalls)
{
    SceneObject* object = world.CreateObject("Doomed");
    Ref<SceneObject> ref(object);
    // The request comes while the component is still being added. Since destroying is deferred,
    // the object outlives AddComponent and goes at the flush below.
    object->AddComponent<Recorder>("A", &calls, [](Recorder& self) { self.GetWorld().Destroy(&self.Owner()); });
    world.FlushDestroyed();

    const Calls got = Take();
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.front(), "A.OnCreated");
    EXPECT_EQ(got.back(), "A.OnDestroyed");
    // Leaves open whether A is enabled before it goes. It may be enabled or not, but the numbers
    // of enabling and disabling calls have to match.
    EXPECT_EQ(std::count(got.begin(), got.end(), "A.OnBecameEnabled"), std::count(got.begin(), got.end(), "A.OnBecameDisabled"));
    EXPECT_FALSE(ref);
    EXPECT_EQ(world.Find("Doomed"), nullptr);
    Frame();
    EXPECT_TRUE(Take().empty());
}

TEST_F(Lifecycle, ChildMovedOutInADestroyHook_GoesWithTheDyingParent)
{
    SceneObject* parent = world.CreateObject("Parent");
    SceneObject* child = world.CreateObject("Child", parent);
    Recorder* recorder = AddRecorder(parent, "P");
    // Runs while the parent is already being destroyed. The child belongs to the dying subtree by
    // then, so the move is refused and the child goes too.
    recorder->onDisabled = [child](Recorder&) { child->SetParent(nullptr); };
    Ref<SceneObject> childRef(child);

    world.Destroy(parent);
    Frame();

    EXPECT_FALSE(childRef);
    EXPECT_TRUE(world.Roots().empty());
    EXPECT_EQ(world.Find("Child"), nullptr);
    // The refusal is logged with the child's path, which still names the old parent because the
    // child never left it.
    EXPECT_TRUE(sink.Contains("Parent/Child"));
}

TEST_F(Lifecycle, LiveObjectMovedUnderADyingParent_StaysWhereItWas)
{
    SceneObject* parent = world.CreateObject("Parent");
    SceneObject* live = world.CreateObject("Live");
    Recorder* recorder = AddRecorder(parent, "P");
    // The opposite direction: a live object must not be pulled into a subtree that is being
    // destroyed, so the call leaves it a root.
    recorder->onDestroyed = [live](Recorder& self) { live->SetParent(&self.Owner()); };

    world.Destroy(parent);
    Frame();

    EXPECT_EQ(live->Parent(), nullptr);
    EXPECT_EQ(world.Roots(), std::vector<SceneObject*>{live});
    EXPECT_EQ(world.Find("Live"), live);
}

TEST_F(Lifecycle, ChildrenFollowParentActivation)
{
    SceneObject* parent = world.CreateObject("Parent");
    parent->SetActive(false);
    // The child's own flag is on from the start; only the parent keeps it inactive. ActiveSelf and
    // ActiveInHierarchy therefore differ below.
    SceneObject* child = world.CreateObject("Child", parent);
    SceneObject* grandchild = world.CreateObject("Grandchild", child);
    AddRecorder(child, "C");
    AddRecorder(grandchild, "G");
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FALSE(child->ActiveInHierarchy());

    parent->SetActive(true);
    // Activation goes down the tree, and each component is both created and enabled before the
    // next one starts.
    EXPECT_EQ(Take(), (Calls{"C.OnCreated", "C.OnBecameEnabled", "G.OnCreated", "G.OnBecameEnabled"}));
    EXPECT_TRUE(grandchild->ActiveInHierarchy());

    child->SetActive(false);
    EXPECT_EQ(Take(), (Calls{"C.OnBecameDisabled", "G.OnBecameDisabled"}));
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_TRUE(Take().empty()); // the child stays off by its own flag
    EXPECT_FALSE(grandchild->ActiveInHierarchy());
}

TEST_F(Lifecycle, SetParent_ToInactiveParentDisables_BackEnables)
{
    SceneObject* off = world.CreateObject("Off");
    off->SetActive(false);
    SceneObject* object = world.CreateObject("Object");
    AddRecorder(object, "A");
    Take();

    // Moving an object changes its state in the hierarchy without touching its own flag, and that
    // alone is enough to disable and later enable its components.
    object->SetParent(off);
    EXPECT_EQ(Take(), (Calls{"A.OnBecameDisabled"}));
    object->SetParent(nullptr);
    EXPECT_EQ(Take(), (Calls{"A.OnBecameEnabled"}));
}

TEST_F(Lifecycle, ComponentAddedInOnCreated_CreatedOnceAndEnabledOnce)
{
    SceneObject* object = world.CreateObject("Keeper");
    object->SetActive(false);
    Recorder* a = AddRecorder(object, "A");
    // The object counts as active while A is being created, so B is created and enabled right
    // away, nested inside A's OnCreated and before A itself is enabled.
    a->onCreated = [this](Recorder& self) { AddRecorder(&self.Owner(), "B"); };
    AddRecorder(object, "C");

    object->SetActive(true);
    // B appears once, although it joined the object while the object's components were being
    // activated; the walk must not handle it a second time.
    EXPECT_EQ(Take(), (Calls{"A.OnCreated", "B.OnCreated", "B.OnBecameEnabled", "A.OnBecameEnabled", "C.OnCreated", "C.OnBecameEnabled"}));
    Frame();
    Calls got = Take();
    // Three first-frame calls plus three kinds of update for each of the three components make 3 +
    // 9 = 12.
    ASSERT_EQ(got.size(), 12u);
    // The order among the first-frame calls is left open; only their place before the updates is
    // fixed. The leading :: is needed because a plain testing would find platform::testing here.
    EXPECT_THAT(Calls(got.begin(), got.begin() + 3),
                ::testing::UnorderedElementsAre("A.OnFirstFrame", "B.OnFirstFrame", "C.OnFirstFrame"));
    // Update order is the order of addition: B was added while A was being created.
    EXPECT_EQ(Calls(got.begin() + 3, got.end()), (Calls{"A.FixedUpdate", "C.FixedUpdate", "B.FixedUpdate", "A.Update",
                                                        "C.Update", "B.Update", "A.LateUpdate", "C.LateUpdate",
                                                        "B.LateUpdate"}));
}

TEST_F(Lifecycle, ComponentDisablesLaterSiblingInOnCreated_SiblingCreatedNotEnabled)
{
    SceneObject* object = world.CreateObject("Keeper");
    object->SetActive(false);
    Recorder* a = AddRecorder(object, "A");
    Recorder* b = AddRecorder(object, "B");
    // Takes effect before activation reaches B. The object is still active, so B is created, but
    // its own flag now keeps it from being enabled.
    a->onCreated = [b](Recorder&) { b->SetEnabled(false); };

    object->SetActive(true);
    EXPECT_EQ(Take(), (Calls{"A.OnCreated", "A.OnBecameEnabled", "B.OnCreated"}));
}

TEST_F(Lifecycle, WorldDestruction_DestroysEverythingWithCalls)
{
    // A second world, so that the test itself can end its life and read the log afterwards.
    auto other = std::make_unique<World>(time, log);
    Calls local;
    other->CreateObject("Keeper")->AddComponent<Recorder>("A", &local);
    // Never created, since it sits on a template, so it must add nothing to the log when the world
    // goes.
    other->CreateTemplate("Template")->AddComponent<Recorder>("T", &local);
    local.clear();

    // Reset by hand while local is still alive, because the recorder writes to it during the
    // destruction.
    other.reset();
    EXPECT_EQ(local, (Calls{"A.OnBecameDisabled", "A.OnDestroyed"}));
}

} // namespace
} // namespace platform::testing
