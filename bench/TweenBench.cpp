// One update of 64,000 looping float tweens: the engine's tween system (bare, and with a target
// object each), a flat array doing the same work per value (elapsed time, ease, yoyo loop,
// store), and the tweeny library; plus the heap allocations each tween update makes (counted by
// the test support's replaced operator new); and 1,000 short tweens made, killed and their
// records freed again, as effects come and go.
#include <benchmark/benchmark.h>
#include <tweeny/tweeny.h> // Debian installs it under tweeny/, with no CMake package

#include <cstdint>
#include <vector>

#include "core/World.h"
#include "log/Log.h"
#include "support/AllocationCounter.h"
#include "time/Time.h"
#include "tween/Tween.h"

namespace {

using namespace platform;

constexpr int kTweens = 64'000;
constexpr Ticks kFrame = kTicksPerSecond / 60;

// Durations from 0.5 s to 1.49 s, so plays end on different frames.
float DurationOf(int i)
{
    return 0.5f + static_cast<float>(i % 100) * 0.01f;
}

void ReportAllocations(benchmark::State& state, std::size_t before)
{
    const auto made = static_cast<double>(testing_support::HeapAllocations() - before);
    state.counters["allocs_per_update"] = made / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * kTweens);
}

// Times one update of every tween a frame, from a steady state, and reports its allocations.
void UpdateSteadily(benchmark::State& state, Tweens& tweens, std::vector<float>& values)
{
    const std::size_t before = testing_support::HeapAllocations();
    for (auto _ : state) {
        tweens.Update(UpdateType::Normal, kFrame, kFrame);
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    ReportAllocations(state, before);
}

void BM_TweenSystemFloats(benchmark::State& state)
{
    Log log;
    Tweens tweens(log);
    std::vector<float> values(kTweens, 0.0f);
    for (int i = 0; i < kTweens; ++i) {
        float* v = &values[static_cast<size_t>(i)];
        tweens.To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, DurationOf(i)).SetLoops(-1, LoopType::Yoyo);
    }
    tweens.Update(UpdateType::Normal, kFrame, kFrame); // every tween starts: steady state from here
    UpdateSteadily(state, tweens, values);
}
BENCHMARK(BM_TweenSystemFloats)->Unit(benchmark::kMicrosecond);

// The game's usual kind: each tween has the object it animates as its target, so it must check
// every advance that the object still lives.
void BM_TweenSystemTargetedFloats(benchmark::State& state)
{
    Time time;
    Log log;
    World world(time, log);
    Tweens tweens(log);
    std::vector<float> values(kTweens, 0.0f);
    for (int i = 0; i < kTweens; ++i) {
        float* v = &values[static_cast<size_t>(i)];
        SceneObject* object = world.CreateObject("o");
        tweens.To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, DurationOf(i))
            .SetLoops(-1, LoopType::Yoyo)
            .SetTarget(object);
    }
    tweens.Update(UpdateType::Normal, kFrame, kFrame);
    UpdateSteadily(state, tweens, values);
}
BENCHMARK(BM_TweenSystemTargetedFloats)->Unit(benchmark::kMicrosecond);

void BM_TweenChurn(benchmark::State& state)
{
    constexpr int kMade = 1000;
    Log log;
    Tweens tweens(log);
    std::vector<float> values(kMade, 0.0f);
    std::vector<Tween> made(kMade);
    for (auto _ : state) {
        for (int i = 0; i < kMade; ++i) {
            float* v = &values[static_cast<size_t>(i)];
            made[static_cast<size_t>(i)] = tweens.To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 0.5f);
        }
        for (Tween& tween : made) tween.Kill();
        tweens.Update(UpdateType::Normal, kFrame, kFrame); // drops the killed from the phase list
    }
    state.SetItemsProcessed(state.iterations() * kMade);
}
BENCHMARK(BM_TweenChurn)->Unit(benchmark::kMicrosecond);

// The same per-value work with nothing general about it: the floor to compare against.
void BM_TweenFlatArrayFloats(benchmark::State& state)
{
    struct Flat {
        float elapsed = 0.0f;
        float duration = 1.0f;
        float start = 0.0f;
        float end = 1.0f;
        uint32_t plays = 0;
    };
    std::vector<Flat> flat(kTweens);
    std::vector<float> values(kTweens, 0.0f);
    for (int i = 0; i < kTweens; ++i) flat[static_cast<size_t>(i)].duration = DurationOf(i);
    const float dt = 1.0f / 60.0f;
    const std::size_t before = testing_support::HeapAllocations();
    for (auto _ : state) {
        for (size_t i = 0; i < flat.size(); ++i) {
            Flat& f = flat[i];
            f.elapsed += dt;
            if (f.elapsed >= f.duration) {
                f.elapsed -= f.duration;
                ++f.plays;
            }
            float t = f.elapsed / f.duration;
            if (f.plays & 1u) t = 1.0f - t;
            const float e = 1.0f - (1.0f - t) * (1.0f - t); // out-quad
            values[i] = f.start * (1.0f - e) + f.end * e;
        }
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_TweenFlatArrayFloats)->Unit(benchmark::kMicrosecond);

// tweeny steps in whole units: microseconds here; it has no loops, so the yoyo turns by hand.
void BM_TweenTweenyFloats(benchmark::State& state)
{
    std::vector<tweeny::tween<float>> list;
    list.reserve(kTweens);
    for (int i = 0; i < kTweens; ++i) {
        const auto micros = static_cast<uint32_t>(DurationOf(i) * 1e6f);
        list.push_back(tweeny::from(0.0f).to(1.0f).during(micros).via(tweeny::easing::quadraticOut));
    }
    std::vector<float> values(kTweens, 0.0f);
    const int32_t step = 1'000'000 / 60;
    const std::size_t before = testing_support::HeapAllocations();
    for (auto _ : state) {
        for (size_t i = 0; i < list.size(); ++i) {
            tweeny::tween<float>& t = list[i];
            if (t.progress() >= 1.0f) t.backward();
            else if (t.progress() <= 0.0f) t.forward();
            values[i] = t.step(step);
        }
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_TweenTweenyFloats)->Unit(benchmark::kMicrosecond);

} // namespace
