/*
 * Checks how routines started by a component are tied to that component and to its object's life.
 * Most tests attach a Walker, whose endless routine raises a counter once per resume, and then run
 * frames and compare the counter with the number expected. The routine takes its first step inside
 * the starting call, so the counter is already 1 before any frame runs. Tests that expect a
 * warning or an error read it from the fixture's log sink.
 */
#include "platform/core/WorldFixture.h"

namespace platform::testing {
namespace {

// Counts the frames its routine has seen; the routine runs until stopped.
class Walker : public ComponentOf<Walker> {
public:
    int steps = 0;
    RoutineHandle handle;

    RoutineHandle Walk()
    {
        // The handle field keeps only the latest routine; calling Walk again leaves the earlier
        // one running, and both then raise the same counter.
        handle = StartRoutine(Loop(&steps));
        return handle;
    }

    // The counter comes in as a pointer parameter, which is copied into the coroutine's frame. The
    // component has to stay alive for as long as the loop can be resumed.
    static Routine Loop(int* steps)
    {
        for (;;) {
            ++*steps;
            co_await NextFrame{};
        }
    }
};

using ComponentRoutines = WorldTest;

TEST_F(ComponentRoutines, StartRoutine_RunsAtOnceThenInTheRoutinePhase)
{
    Walker* walker = world.CreateObject("Walker")->AddComponent<Walker>();
    RoutineHandle handle = walker->Walk();

    EXPECT_EQ(walker->steps, 1);
    EXPECT_EQ(handle.Owner(), walker->Id().Key());
    Frames(3);
    // One step at the start and one in each of the three frames.
    EXPECT_EQ(walker->steps, 4);
}

TEST_F(ComponentRoutines, WaitSecondsInAFrame_ResumesAfterExactlySixtyFrames)
{
    Walker* walker = world.CreateObject("Walker")->AddComponent<Walker>();
    Frame();
    int64_t resumed = -1;
    const int64_t started = time.FrameCount();
    // The lambda captures nothing on purpose: captures live in the lambda object and not in the
    // coroutine's frame, whereas parameters are copied into the frame and stay valid across waits.
    auto body = [](const Time* time, int64_t* resumed) -> Routine {
        co_await WaitSeconds{1.0};
        *resumed = time->FrameCount();
    };
    walker->StartRoutine(body(&time, &resumed));

    Frames(59);
    EXPECT_EQ(resumed, -1);
    Frame();
    EXPECT_EQ(resumed - started, 60);
}

TEST_F(ComponentRoutines, OnInactiveObject_NotStartedAndWarned)
{
    SceneObject* object = world.CreateObject("Walker");
    Walker* walker = object->AddComponent<Walker>();
    object->SetActive(false);

    EXPECT_TRUE(walker->Walk().IsEmpty());
    EXPECT_EQ(walker->steps, 0);
    // An assertion that stops the test, because the lines below index the first entry.
    ASSERT_EQ(sink.Entries().size(), 1u);
    EXPECT_EQ(sink.Entries()[0].level, LogLevel::Warning);
    EXPECT_THAT(sink.Entries()[0].text, ::testing::HasSubstr("Walker"));
}

TEST_F(ComponentRoutines, EndWhenTheObjectIsSwitchedOff_NotWhenTheComponentIsDisabled)
{
    SceneObject* parent = world.CreateObject("Parent");
    SceneObject* object = world.CreateObject("Walker", parent);
    Walker* walker = object->AddComponent<Walker>();
    Walker* sibling = object->AddComponent<Walker>();
    walker->Walk();
    sibling->Walk();

    walker->SetEnabled(false);
    Frame();
    EXPECT_EQ(walker->steps, 2);
    EXPECT_TRUE(walker->handle.IsRunning());

    struct Case {
        const char* what;
        std::function<void()> off;
        std::function<void()> on;
    };
    const std::vector<Case> cases = {
        {"object", [&] { object->SetActive(false); }, [&] { object->SetActive(true); }},
        {"parent", [&] { parent->SetActive(false); }, [&] { parent->SetActive(true); }},
    };
    for (const Case& c : cases) {
        // Each case needs fresh routines, as the one before ended them. In the first case the
        // routines from the top of the test still run beside the new ones, though no handle field
        // refers to them now; the final running count of 0 shows that they ended too.
        walker->Walk();
        sibling->Walk();
        c.off();
        EXPECT_FALSE(walker->handle.IsRunning()) << c.what;
        EXPECT_FALSE(sibling->handle.IsRunning()) << c.what;
        c.on(); // switching back on does not bring them back
        const int steps = walker->steps;
        Frames(2);
        EXPECT_EQ(walker->steps, steps) << c.what;
        EXPECT_EQ(world.Routines().RunningCount(), 0u) << c.what;
    }
}

TEST_F(ComponentRoutines, EndWhenTheDestroyIsCarriedOut)
{
    SceneObject* object = world.CreateObject("Walker");
    Walker* walker = object->AddComponent<Walker>();
    Walker* other = world.CreateObject("Other")->AddComponent<Walker>();
    RoutineHandle handle = walker->Walk();
    RoutineHandle otherHandle = other->Walk();

    world.Destroy(object);
    // Destroy only marks the object; the routine lives until the destruction is carried out in the
    // next frame.
    EXPECT_TRUE(handle.IsRunning());
    Frame();
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(otherHandle.IsRunning());

    world.Destroy(other);
    Frame();
    EXPECT_FALSE(otherHandle.IsRunning());
    EXPECT_EQ(world.Routines().RunningCount(), 0u);
}

TEST_F(ComponentRoutines, StartedInOnDisabledOfADestroyedComponent_EndsWithIt)
{
    SceneObject* object = world.CreateObject("Keeper");
    Recorder* recorder = AddRecorder(object, "A");
    // The callback runs while the component is being destroyed, so this routine starts at the last
    // possible moment. Ending the component's routines only before this callback would leave it
    // running.
    recorder->onDisabled = [](Recorder& self) {
        self.StartRoutine([]() -> Routine {
            for (;;) co_await NextFrame{};
        }());
    };

    world.Destroy(recorder);
    world.FlushDestroyed();
    EXPECT_EQ(world.Routines().RunningCount(), 0u);
}

TEST_F(ComponentRoutines, DeactivatesItsOwnObject_RunsOnToItsNextWaitThenEnds)
{
    Walker* walker = world.CreateObject("Walker")->AddComponent<Walker>();
    Calls steps;
    auto body = [](Walker* self, std::vector<std::string>* s) -> Routine {
        co_await NextFrame{};
        // The switch-off comes from inside the running routine, which cannot be torn down in the
        // middle of its own code. It therefore goes on to the next co_await, where it ends.
        self->Owner().SetActive(false);
        s->push_back("after switch off");
        co_await NextFrame{};
        s->push_back("never");
    };
    RoutineHandle handle = walker->StartRoutine(body(walker, &steps));

    Frame();
    EXPECT_EQ(steps, Calls{"after switch off"});
    EXPECT_FALSE(handle.IsRunning());
    walker->Owner().SetActive(true);
    Frames(2);
    EXPECT_EQ(steps, Calls{"after switch off"});
}

TEST_F(ComponentRoutines, StopRoutine_OwnHandleStops_OthersHandleOnlyEmptied)
{
    Walker* a = world.CreateObject("A")->AddComponent<Walker>();
    Walker* b = world.CreateObject("B")->AddComponent<Walker>();
    a->Walk();
    // A copy is passed so that emptying it leaves a's own handle intact for the check below.
    RoutineHandle borrowed = a->handle;

    b->StopRoutine(borrowed);
    EXPECT_TRUE(borrowed.IsEmpty());
    EXPECT_TRUE(a->handle.IsRunning());

    a->StopRoutine(a->handle);
    EXPECT_TRUE(a->handle.IsEmpty());
    EXPECT_EQ(world.Routines().RunningCount(), 0u);
    a->StopRoutine(a->handle); // an empty handle: harmless
}

TEST_F(ComponentRoutines, StopAllRoutines_OnlyThisComponents)
{
    Walker* a = world.CreateObject("A")->AddComponent<Walker>();
    // Both walkers sit on the same object, which shows that the routines are told apart by
    // component and not by object.
    Walker* b = a->Owner().AddComponent<Walker>();
    RoutineHandle first = a->Walk();
    RoutineHandle second = a->Walk();
    b->Walk();

    a->StopAllRoutines();
    EXPECT_FALSE(first.IsRunning());
    EXPECT_FALSE(second.IsRunning());
    EXPECT_TRUE(b->handle.IsRunning());
}

TEST_F(ComponentRoutines, Exception_IsLoggedAndTheFrameGoesOn)
{
    Walker* walker = world.CreateObject("Walker")->AddComponent<Walker>();
    auto failing = []() -> Routine {
        co_await NextFrame{};
        throw std::runtime_error("the penguin slipped");
    };
    RoutineHandle handle = walker->StartRoutine(failing());
    // Started after the failing routine, so its step in the coming frame shows that the exception
    // did not cut the round short: 1 at the start plus 1 makes 2.
    walker->Walk();

    Frame();
    EXPECT_TRUE(sink.Contains("the penguin slipped"));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(walker->handle.IsRunning());
    EXPECT_EQ(walker->steps, 2);
}

} // namespace
} // namespace platform::testing
