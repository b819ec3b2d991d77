/*
 * Checks the routine scheduler on its own, without a world or an engine. Each test starts small
 * coroutines that report through pointers to a list of steps, a flag or a counter, then moves time
 * by hand and compares the reports. Starting a routine runs it to its first wait inside the call;
 * after that it moves on only in Tick. A frame is therefore an advance of the clock followed by a
 * tick, and the order matters because waits are measured against the clock.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "log/Log.h"
#include "routines/Routine.h"
#include "time/Time.h"

namespace platform {
namespace {

using Steps = std::vector<std::string>;

class Scheduler : public ::testing::Test {
protected:
    // The sink collects what is logged, so tests can look for the messages of failed routines.
    Scheduler() { log.AddSink(&sink); }

    void Frame()
    {
        // A sixtieth of a second per frame, so waits in seconds turn into whole numbers of frames:
        // 0.1 s takes 6.
        time.Advance(kTicksPerSecond / 60);
        scheduler.Tick();
    }

    // Frames until `done` holds (at most `limit`); the frame count when it did, -1 if never.
    int64_t FramesUntil(const bool& done, int limit = 1000)
    {
        // The flag is a reference, so the loop sees the routine set it during a tick and stops in
        // that very frame. The result is the clock's total count, which is why callers subtract
        // the count at their start; a flag already set returns without running a frame.
        for (int i = 0; i < limit && !done; ++i) Frame();
        return done ? time.FrameCount() : -1;
    }

    Time time;
    Log log;
    CapturingSink sink;
    // Declared after the clock and the log it is built with, so it is also destroyed before them.
    RoutineScheduler scheduler{time, log};
    Steps steps;
};

// Two waits split the three marks, so a whole run takes the starting call and two frames. The name
// is taken by value and lives in the coroutine's frame; the list is only pointed to and has to
// outlive the routine.
Routine Record(Steps* steps, std::string name)
{
    steps->push_back(name + ".begin");
    co_await NextFrame{};
    steps->push_back(name + ".resumed");
    co_await NextFrame{};
    steps->push_back(name + ".end");
}

Routine AfterGameSeconds(double seconds, bool* done)
{
    co_await WaitSeconds{seconds};
    *done = true;
}

Routine AfterRealSeconds(double seconds, bool* done)
{
    co_await WaitRealSeconds{seconds};
    *done = true;
}

TEST_F(Scheduler, Start_RunsUpToTheFirstWaitInsideTheCall)
{
    RoutineHandle handle = scheduler.Start(Record(&steps, "a"));

    EXPECT_EQ(steps, Steps{"a.begin"});
    EXPECT_TRUE(handle.IsRunning());
    EXPECT_EQ(scheduler.RunningCount(), 1u);
}

TEST_F(Scheduler, Start_RoutineWithoutWait_EndsInsideTheCall)
{
    auto once = [](Steps* s) -> Routine {
        s->push_back("ran");
        co_return;
    };
    RoutineHandle handle = scheduler.Start(once(&steps));

    EXPECT_EQ(steps, Steps{"ran"});
    EXPECT_FALSE(handle.IsRunning());
    // An ended routine still leaves its handle filled: empty means that the handle refers to no
    // routine, not that the routine is over.
    EXPECT_FALSE(handle.IsEmpty());
    EXPECT_EQ(scheduler.RunningCount(), 0u);
}

TEST_F(Scheduler, NotStarted_DiscardedWithoutRunning)
{
    auto owned = std::make_shared<int>(0);
    // The parameter is kept in the coroutine's frame, so the pointer's use count shows whether
    // that frame exists.
    auto body = [](std::shared_ptr<int> held) -> Routine {
        ++*held;
        co_return;
    };
    {
        Routine routine = body(owned);
        EXPECT_EQ(owned.use_count(), 2); // held by the suspended frame
    }
    // The body never ran, or the value would be 1, and the count back at 1 shows that dropping the
    // routine freed its frame.
    EXPECT_EQ(*owned, 0);
    EXPECT_EQ(owned.use_count(), 1);
}

TEST_F(Scheduler, WaitSeconds_CountsWholeFramesOfGameTime)
{
    struct Case {
        double seconds;
        float timeScale;
        int64_t frames;
    };
    // At scale 0.5 a frame adds only 1/120 s of game time, so one second takes 120 frames; at
    // scale 2 it takes 30. A wait shorter than a frame still costs one whole frame.
    const std::vector<Case> cases = {
        {1.0, 1.0f, 60}, {1.0, 0.5f, 120}, {1.0, 2.0f, 30}, {0.5, 1.0f, 30},
        {0.0, 1.0f, 1},  // never in the frame that set it
        {0.001, 1.0f, 1},
    };
    for (const Case& c : cases) {
        time.SetTimeScale(c.timeScale);
        const int64_t start = time.FrameCount();
        bool done = false;
        scheduler.Start(AfterGameSeconds(c.seconds, &done));
        EXPECT_FALSE(done);
        EXPECT_EQ(FramesUntil(done) - start, c.frames) << c.seconds << " s at scale " << c.timeScale;
    }
}

TEST_F(Scheduler, WaitSeconds_StopsWhileTimeScaleIsZero)
{
    time.SetTimeScale(0.0f);
    bool done = false;
    scheduler.Start(AfterGameSeconds(0.1, &done));

    EXPECT_EQ(FramesUntil(done, 300), -1);
    time.SetTimeScale(1.0f);
    // The 300 frames at scale zero added no game time, so the full 0.1 s is still to come: 6 more
    // frames, at count 306.
    EXPECT_EQ(FramesUntil(done), 300 + 6);
}

TEST_F(Scheduler, WaitRealSeconds_IgnoresTheTimeScale)
{
    // Scale zero is the telling case: game time stands still, yet the wait still ends after 60
    // frames.
    for (float scale : {1.0f, 0.5f, 0.0f, 3.0f}) {
        time.SetTimeScale(scale);
        const int64_t start = time.FrameCount();
        bool done = false;
        scheduler.Start(AfterRealSeconds(1.0, &done));
        EXPECT_EQ(FramesUntil(done) - start, 60) << "scale " << scale;
    }
}

TEST_F(Scheduler, WaitUntil_TrueAtOnce_DoesNotSuspend)
{
    int tests = 0;
    auto body = [](int* tests, Steps* s) -> Routine {
        co_await WaitUntil{[tests] {
            ++*tests;
            return true;
        }};
        s->push_back("past");
    };
    RoutineHandle handle = scheduler.Start(body(&tests, &steps));

    EXPECT_EQ(steps, Steps{"past"});
    EXPECT_EQ(tests, 1);
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(Scheduler, WaitUntil_ConditionThatOwnsAValue_InANamedFunction_BothPaths)
{
    // An owning condition (a shared_ptr inside) must go through a named function; ASan checks
    // that it is destroyed exactly once, whether the wait suspends or not.
    auto body = [](std::shared_ptr<int> goal, Steps* s) -> Routine {
        std::function<bool()> reached = [goal] { return *goal >= 1; };
        // The goal is already 1, so this wait goes through without suspending, while the one for 2
        // has to suspend until a later frame.
        co_await WaitUntil(reached);
        s->push_back("first");
        std::function<bool()> later = [goal] { return *goal >= 2; };
        co_await WaitUntil(later);
        s->push_back("second");
    };
    auto goal = std::make_shared<int>(1);
    RoutineHandle handle = scheduler.Start(body(goal, &steps));
    EXPECT_EQ(steps, Steps{"first"});
    *goal = 2;
    Frame();
    EXPECT_EQ(steps, (Steps{"first", "second"}));
    EXPECT_FALSE(handle.IsRunning());
    // Only the test's own pointer is left: the parameter and the copies held by both conditions
    // went with the routine's frame.
    EXPECT_EQ(goal.use_count(), 1);
}

TEST_F(Scheduler, WaitUntil_TestedAtOnceThenOncePerFrame)
{
    int tests = 0;
    bool open = false;
    bool done = false;
    auto body = [](int* tests, bool* open, bool* done) -> Routine {
        co_await WaitUntil{[tests, open] {
            ++*tests;
            return *open;
        }};
        *done = true;
    };
    scheduler.Start(body(&tests, &open, &done));
    EXPECT_EQ(tests, 1);

    Frame();
    Frame();
    // One test inside the starting call and one in each of the two frames.
    EXPECT_EQ(tests, 3);
    EXPECT_FALSE(done);
    open = true;
    Frame();
    EXPECT_TRUE(done);
    EXPECT_EQ(tests, 4);
    Frame();
    EXPECT_EQ(tests, 4);
}

TEST_F(Scheduler, NextFrame_ResumesInTheNextTickOnly)
{
    // Advancing and ticking by hand puts the start between the two, as when game code starts a
    // routine earlier in a frame. The tick that follows belongs to the same frame and must not
    // resume it.
    time.Advance(kTicksPerSecond / 60); // inside a frame, before its routine phase
    scheduler.Start(Record(&steps, "a"));
    scheduler.Tick();
    EXPECT_EQ(steps, Steps{"a.begin"});

    Frame();
    EXPECT_EQ(steps, (Steps{"a.begin", "a.resumed"}));
    Frame();
    EXPECT_EQ(steps, (Steps{"a.begin", "a.resumed", "a.end"}));
    EXPECT_EQ(scheduler.RunningCount(), 0u);
}

TEST_F(Scheduler, ResumeInTheOrderStarted)
{
    scheduler.Start(Record(&steps, "a"));
    scheduler.Start(Record(&steps, "b"));
    scheduler.Start(Record(&steps, "c"));
    // Drops the begin marks, which were written inside the starting calls, so that only the order
    // of resuming is compared.
    steps.clear();

    Frame();
    EXPECT_EQ(steps, (Steps{"a.resumed", "b.resumed", "c.resumed"}));
}

TEST_F(Scheduler, AwaitAnotherRoutine_ResumesOnceItHasEnded)
{
    int64_t innerEnd = -1;
    int64_t outerEnd = -1;
    auto inner = [](const Time* time, int64_t* end) -> Routine {
        co_await WaitSeconds{0.1};
        *end = time->FrameCount();
    };
    auto outer = [](RoutineHandle other, const Time* time, int64_t* end) -> Routine {
        co_await other;
        *end = time->FrameCount();
    };
    RoutineHandle handle = scheduler.Start(inner(&time, &innerEnd));
    scheduler.Start(outer(handle, &time, &outerEnd));

    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_EQ(innerEnd, 6);
    EXPECT_GE(outerEnd, innerEnd);
    // The waiting routine may resume in the tick in which the inner one ends or in the next; the
    // test allows both.
    EXPECT_LE(outerEnd, innerEnd + 1);
}

TEST_F(Scheduler, AwaitEndedOrEmptyRoutine_DoesNotSuspend)
{
    auto quick = []() -> Routine { co_return; };
    RoutineHandle ended = scheduler.Start(quick());
    auto outer = [](RoutineHandle a, RoutineHandle b, Steps* s) -> Routine {
        co_await a;
        co_await b;
        s->push_back("past");
    };
    // One handle refers to a routine that has ended and the other to none at all; neither may hold
    // the caller up.
    scheduler.Start(outer(ended, RoutineHandle{}, &steps));

    EXPECT_EQ(steps, Steps{"past"});
}

TEST_F(Scheduler, AwaitStoppedRoutine_Resumes)
{
    RoutineHandle inner = scheduler.Start(Record(&steps, "inner"));
    bool done = false;
    auto outer = [](RoutineHandle other, bool* done) -> Routine {
        co_await other;
        *done = true;
    };
    scheduler.Start(outer(inner, &done));

    // A stopped routine never reaches its end, but whoever awaits it must still be let go, here in
    // the first frame after the stop.
    inner.Stop();
    EXPECT_EQ(FramesUntil(done, 5), 1);
}

TEST_F(Scheduler, Stop_EndsTheRoutineAndFreesItsFrame)
{
    auto owned = std::make_shared<int>(0);
    auto body = [](std::shared_ptr<int> held) -> Routine {
        for (;;) {
            ++*held;
            co_await NextFrame{};
        }
    };
    RoutineHandle handle = scheduler.Start(body(owned));
    RoutineHandle copy = handle;
    RoutineHandle assigned;
    assigned = handle;
    Frame();
    // Raised once in the starting call and once in the frame.
    EXPECT_EQ(*owned, 2);
    EXPECT_TRUE(copy.IsRunning()); // an ordinary copy shares the routine
    EXPECT_TRUE(assigned.IsRunning());

    handle.Stop();
    // Stop empties just the handle it is called on; the copies learn of it by no longer reporting
    // a running routine.
    EXPECT_TRUE(handle.IsEmpty());
    EXPECT_FALSE(copy.IsRunning());
    EXPECT_FALSE(assigned.IsRunning());
    // Checked before the next tick: a routine suspended at a wait gives up its frame, and the
    // pointer in it, inside the Stop call.
    EXPECT_EQ(owned.use_count(), 1);
    Frame();
    EXPECT_EQ(*owned, 2);
}

TEST_F(Scheduler, StopEndedOrStoppedOrEmpty_IsHarmless)
{
    auto quick = []() -> Routine { co_return; };
    RoutineHandle ended = scheduler.Start(quick());
    RoutineHandle running = scheduler.Start(Record(&steps, "a"));
    RoutineHandle copy = running;
    RoutineHandle empty;

    ended.Stop();
    running.Stop();
    running.Stop();
    // This copy was not emptied by the stops above, so the first call meets a routine that has
    // already been stopped.
    copy.Stop();
    copy.Stop();
    empty.Stop();
    Frame();

    EXPECT_EQ(steps, Steps{"a.begin"});
    EXPECT_EQ(scheduler.RunningCount(), 0u);
    EXPECT_FALSE(empty.IsRunning());
}

TEST_F(Scheduler, StopsItself_RunsOnToItsNextWaitThenEnds)
{
    // The routine reads this variable through a pointer, but it is filled only when Start returns.
    // The body may therefore look at it only after its first wait.
    RoutineHandle handle;
    auto body = [](RoutineHandle* self, Steps* s) -> Routine {
        co_await NextFrame{};
        // Stopping through a copy leaves the test's own handle filled, so the check after the
        // frame really asks about the routine.
        RoutineHandle copy = *self;
        copy.Stop();
        s->push_back("after stop");
        co_await NextFrame{};
        s->push_back("never");
    };
    handle = scheduler.Start(body(&handle, &steps));

    Frame();
    EXPECT_EQ(steps, Steps{"after stop"});
    EXPECT_FALSE(handle.IsRunning());
    Frame();
    Frame();
    EXPECT_EQ(steps, Steps{"after stop"});
    EXPECT_EQ(scheduler.RunningCount(), 0u);
}

TEST_F(Scheduler, StopOwnedBy_EndsOnlyThatOwnersRoutines)
{
    // The second argument is the owner's key, a plain number here, which the handle gives back
    // through Owner.
    RoutineHandle a = scheduler.Start(Record(&steps, "a"), 7);
    RoutineHandle b = scheduler.Start(Record(&steps, "b"), 8);
    RoutineHandle c = scheduler.Start(Record(&steps, "c"), 7);
    EXPECT_EQ(a.Owner(), 7u);

    scheduler.StopOwnedBy(7);
    Frame();
    EXPECT_FALSE(a.IsRunning());
    EXPECT_TRUE(b.IsRunning());
    EXPECT_FALSE(c.IsRunning());
    EXPECT_EQ(steps, (Steps{"a.begin", "b.begin", "c.begin", "b.resumed"}));
}

TEST_F(Scheduler, StartedDuringTick_NotResumedInTheSameTick)
{
    auto spawner = [](RoutineScheduler* scheduler, Steps* s) -> Routine {
        co_await NextFrame{};
        // The child takes its first step inside this call, in the middle of a tick. It joins the
        // routines while they are being resumed, and its own turn comes in the next frame.
        scheduler->Start(Record(s, "child"));
    };
    scheduler.Start(spawner(&scheduler, &steps));

    Frame();
    EXPECT_EQ(steps, Steps{"child.begin"});
    Frame();
    EXPECT_EQ(steps, (Steps{"child.begin", "child.resumed"}));
}

TEST_F(Scheduler, Exception_IsLoggedAndOthersRunOn)
{
    auto failing = [](bool atOnce) -> Routine {
        // Throws either inside the starting call or during a tick, as the exception has to be
        // caught on both paths.
        if (!atOnce) co_await NextFrame{};
        throw std::runtime_error("the giraffe escaped");
    };
    RoutineHandle first = scheduler.Start(failing(true));
    RoutineHandle later = scheduler.Start(failing(false));
    scheduler.Start(Record(&steps, "a"));
    EXPECT_FALSE(first.IsRunning());
    // The first failure is logged before any frame has run.
    EXPECT_EQ(sink.Count("the giraffe escaped"), 1u);

    Frame();
    EXPECT_FALSE(later.IsRunning());
    EXPECT_EQ(sink.Count("the giraffe escaped"), 2u);
    EXPECT_EQ(sink.Entries().back().level, LogLevel::Error);
    EXPECT_EQ(steps, (Steps{"a.begin", "a.resumed"}));
}

TEST_F(Scheduler, NonStandardException_IsLogged)
{
    auto failing = []() -> Routine {
        throw 42;
        // Never reached, but its presence is what makes the lambda a coroutine. Without it the
        // exception would leave the plain call below before the scheduler had a routine to run.
        co_return;
    };
    scheduler.Start(failing());

    ASSERT_EQ(sink.Entries().size(), 1u);
    EXPECT_EQ(sink.Entries()[0].level, LogLevel::Error);
}

TEST_F(Scheduler, WaitUntilConditionThrows_IsLoggedAndEndsTheRoutine)
{
    struct Case {
        const char* what;
        int throwOnTest; // the condition's first test is at once, later ones once per frame
    };
    // With 3, the tests are one at the start and one in each of the next two frames, so the throw
    // comes in the second frame. Both cases share the fixture, hence the cleared sink.
    for (const Case& c : std::vector<Case>{{"at once", 1}, {"in a later frame", 3}}) {
        sink.Clear();
        int tests = 0;
        auto body = [](int* tests, int throwOn) -> Routine {
            co_await WaitUntil{[tests, throwOn] {
                if (++*tests == throwOn) throw std::runtime_error("the gate jammed");
                return false;
            }};
        };
        RoutineHandle handle = scheduler.Start(body(&tests, c.throwOnTest));
        scheduler.Start(Record(&steps, c.what));

        // Five frames are more than either failure needs and leave the recording routine time for
        // its two waits. An exception escaping from the tick would fail here.
        for (int i = 0; i < 5; ++i) ASSERT_NO_THROW(Frame()) << c.what;
        EXPECT_EQ(sink.Count("the gate jammed"), 1u) << c.what;
        EXPECT_FALSE(handle.IsRunning()) << c.what;
        EXPECT_EQ(tests, c.throwOnTest) << c.what;
        // The list keeps the earlier case's marks, so only its last entry is compared.
        EXPECT_EQ(steps.back(), std::string(c.what) + ".end"); // the others ran on
    }
}

TEST_F(Scheduler, StopAll_EndsEverything)
{
    RoutineHandle a = scheduler.Start(Record(&steps, "a"));
    // One routine is started with an owner and one without, to show that StopAll ends both.
    RoutineHandle b = scheduler.Start(Record(&steps, "b"), 3);

    scheduler.StopAll();
    EXPECT_FALSE(a.IsRunning());
    EXPECT_FALSE(b.IsRunning());
    EXPECT_EQ(scheduler.RunningCount(), 0u);
}

} // namespace
} // namespace platform
