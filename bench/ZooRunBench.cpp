// The shipped zoo running headless as a player leaves it mid-game: booted like the game, every
// zone bought but the reception's upgrade (so the keeper serves by standing at the desk), both
// bots at work, visitors arriving at the spawner's pace, queueing, watching, tipping, using the
// toilets and leaving. Each frame is timed on its own: the figures are the median, the 99th
// percentile and the worst frame, how many times faster than real time the run plays, and the
// heap allocations of a steady frame (the replaced operator new of the test support).
// Run pinned to one core: taskset -c 14 build/release/bench/zoo_bench --benchmark_filter=BM_ZooRun
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "RunningZoo.h"
#include "core/World.h"
#include "engine/Engine.h"
#include "game/zoo/Customer.h"
#include "game/zoo/CustomersManager.h"
#include "nav/NavSystem.h"
#include "support/AllocationCounter.h"

namespace {

using namespace platform;
using bench_support::AllInScene;
using bench_support::LiveCount;
using bench_support::FrameTimes;
using bench_support::RunningZoo;

constexpr double kMeasuredSeconds = 600.0; // ten game minutes measured

void BM_ZooRun(benchmark::State& state)
{
    RunningZoo zoo;
    if (!zoo.error.empty()) {
        state.SkipWithError(zoo.error.c_str());
        return;
    }
    Engine& engine = *zoo.engine;
    World& world = engine.GetWorld();
    const double frameSeconds = TicksToSeconds(engine.Settings().frameTicks);
    const auto frames = static_cast<size_t>(kMeasuredSeconds / frameSeconds);
    const Game::CustomersManager* spawner = AllInScene<Game::CustomersManager>(world).front();
    const int spawnedBefore = spawner ? spawner->SpawnedCount() : 0;
    const long long tilesBefore = engine.GetNav().TilesBuilt();

    FrameTimes times(frames);
    size_t allocations = 0, allocatingFrames = 0, mostInAFrame = 0;
    int mostVisitors = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < frames; ++i) {
            const size_t allocatedBefore = testing_support::HeapAllocations();
            times.Run(engine);
            const size_t allocated = testing_support::HeapAllocations() - allocatedBefore;
            allocations += allocated;
            allocatingFrames += allocated > 0 ? 1 : 0;
            mostInAFrame = std::max(mostInAFrame, allocated);
            if (i % 60 == 0) mostVisitors = std::max(mostVisitors, LiveCount<Game::Customer>(world));
        }
    }
    const int spawned = spawner ? spawner->SpawnedCount() - spawnedBefore : 0;
    if (spawned == 0) state.SkipWithError("no visitor came while measuring");
    times.Report(state, kMeasuredSeconds);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["allocating_frames"] = static_cast<double>(allocatingFrames);
    state.counters["most_allocs_in_a_frame"] = static_cast<double>(mostInAFrame);
    state.counters["visitors_spawned"] = spawned;
    state.counters["nav_tiles_rebuilt"] = static_cast<double>(engine.GetNav().TilesBuilt() - tilesBefore);
    state.counters["most_visitors_at_once"] = mostVisitors;
}
BENCHMARK(BM_ZooRun)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
