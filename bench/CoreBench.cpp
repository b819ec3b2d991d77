// Per-frame costs of the engine core: component updates, routine resumes and event raises; and
// the making and destroying of objects (their ids come from the id pool, their slots reused).
#include <benchmark/benchmark.h>

#include <vector>

#include "core/Event.h"
#include "core/World.h"
#include "log/Log.h"
#include "time/Time.h"

namespace {

using namespace platform;

// The smallest possible update, so the measured time is mostly the world's cost of reaching each
// component.
class Counter final : public ComponentOf<Counter> {
public:
    int count = 0;

protected:
    void Update() override { ++count; }
};

// Member order matters: the world is constructed from time and log, so they must be declared
// before it, and they are destroyed after it.
struct Fixture {
    Time time;
    Log log;
    World world{time, log};
};

void BM_ComponentUpdate(benchmark::State& state)
{
    Fixture f;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) f.world.CreateObject("o")->AddComponent<Counter>();
    // Run before the timed loop to keep first-frame work out of the result.
    f.world.RunFirstFrameCalls();
    for (auto _ : state) f.world.RunUpdate();
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ComponentUpdate)->Arg(10000);

// Most components of a figure override no per-frame hook (colliders, renderers, animators):
// a frame of fixed update, update, late update and destruction over 10,000 components of which one in ten
// overrides Update. The frame's walk should cost about what the one in ten do.
class Passive final : public ComponentOf<Passive> {};

void BM_FrameWalkFewOverriding(benchmark::State& state)
{
    Fixture f;
    const int n = static_cast<int>(state.range(0));
    std::vector<Counter*> counters;
    for (int i = 0; i < n; ++i) {
        SceneObject* object = f.world.CreateObject("o");
        if (i % 10 == 0) counters.push_back(object->AddComponent<Counter>());
        else object->AddComponent<Passive>();
    }
    f.world.RunFirstFrameCalls();
    for (auto _ : state) {
        f.world.RunFixedUpdate();
        f.world.RunUpdate();
        f.world.RunLateUpdate();
        f.world.FlushDestroyed();
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["overriding"] = static_cast<double>(counters.size());
    benchmark::DoNotOptimize(counters.front()->count);
}
BENCHMARK(BM_FrameWalkFewOverriding)->Arg(10000);

// A crowd of objects made and destroyed again every iteration, as visitors come and go.
void BM_ObjectChurn(benchmark::State& state)
{
    Fixture f;
    const int n = static_cast<int>(state.range(0));
    std::vector<SceneObject*> made(static_cast<size_t>(n));
    for (auto _ : state) {
        for (SceneObject*& object : made) object = f.world.CreateObject("o");
        for (SceneObject* object : made) f.world.Destroy(object);
        f.world.FlushDestroyed();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ObjectChurn)->Arg(1000);

// Never finishes, so the same routines stay available for every iteration.
Routine Loop(int* resumes)
{
    for (;;) {
        co_await NextFrame{};
        ++*resumes;
    }
}

void BM_RoutineResume(benchmark::State& state)
{
    Fixture f;
    int resumes = 0;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) f.world.Routines().Start(Loop(&resumes));
    for (auto _ : state) {
        // Moves the clock on by a 60 Hz frame before each pass.
        f.time.Advance(kTicksPerSecond / 60);
        f.world.RunRoutines();
    }
    state.SetItemsProcessed(state.iterations() * n);
    benchmark::DoNotOptimize(resumes);
}
BENCHMARK(BM_RoutineResume)->Arg(1000);

Routine Once()
{
    co_await NextFrame{};
}

void BM_RoutineStart(benchmark::State& state)
{
    Fixture f;
    for (auto _ : state) {
        RoutineHandle handle = f.world.Routines().Start(Once());
        benchmark::DoNotOptimize(handle);
        // Stops the routine before it is ever resumed, so iterations do not pile up live routines.
        handle.Stop();
        f.world.RunRoutines();
    }
}
BENCHMARK(BM_RoutineStart);

void BM_EventRaise10(benchmark::State& state)
{
    Event<int> event;
    int sum = 0;
    for (int i = 0; i < 10; ++i) event.Add([&sum](int v) { sum += v; });
    // Each raise calls ten handlers and adds 10 to sum; the reported time is per raise, not per
    // handler.
    for (auto _ : state) event.Raise(1);
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_EventRaise10);

} // namespace
