// The stress level running headless: nine districts, each with its desk and spawner, six aviaries
// of animals, a toilet room, two cleaners and a porter, about 500 walkers at once, after a two-
// minute warm-up. Each frame is timed on its own: the median, the 99th percentile and the worst
// frame, how many frames take over 2 ms, how many times faster than real time the run plays,
// and how many agents walk.
// Goal: p99 at most 2 ms on one core.
// Run pinned to one core: taskset -c 11 build/release/bench/zoo_bench --benchmark_filter=BM_StressRun
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "RunningZoo.h"
#include "core/World.h"
#include "engine/Engine.h"
#include "game/zoo/Customer.h"
#include "game/zoo/CustomersManager.h"
#include "nav/NavMeshAgent.h"

namespace {

using namespace platform;
using bench_support::AllInScene;
using bench_support::LiveCount;
using bench_support::FrameTimes;
using bench_support::RunningZoo;

constexpr double kMeasuredSeconds = 300.0; // five game minutes measured

int WalkingAgents(const World& world)
{
    int count = 0;
    for (const NavMeshAgent* agent : AllInScene<NavMeshAgent>(world)) {
        count += agent->IsActiveAndEnabled() && agent->IsOnNavMesh() ? 1 : 0;
    }
    return count;
}

int Spawned(const World& world)
{
    int spawned = 0;
    for (const Game::CustomersManager* spawner : AllInScene<Game::CustomersManager>(world)) spawned += spawner->SpawnedCount();
    return spawned;
}

void BM_StressRun(benchmark::State& state)
{
    RunningZoo zoo(RunningZoo::Setup::Stress);
    if (!zoo.error.empty()) {
        state.SkipWithError(zoo.error.c_str());
        return;
    }
    Engine& engine = *zoo.engine;
    World& world = engine.GetWorld();
    const auto frames = static_cast<size_t>(kMeasuredSeconds / TicksToSeconds(engine.Settings().frameTicks));
    const int spawnedBefore = Spawned(world);

    FrameTimes times(frames);
    int fewestWalking = 1 << 30, mostWalking = 0, mostVisitors = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < frames; ++i) {
            times.Run(engine);
            if (i % 60 == 0) {
                const int walking = WalkingAgents(world);
                fewestWalking = std::min(fewestWalking, walking);
                mostWalking = std::max(mostWalking, walking);
                mostVisitors = std::max(mostVisitors, LiveCount<Game::Customer>(world));
            }
        }
    }
    const int spawned = Spawned(world) - spawnedBefore;
    if (spawned == 0) state.SkipWithError("no visitor came while measuring");
    times.Report(state, kMeasuredSeconds);
    state.counters["frames_over_2ms"] =
        static_cast<double>(std::count_if(times.micros.begin(), times.micros.end(), [](double us) { return us > 2000.0; }));
    state.counters["fewest_agents"] = fewestWalking;
    state.counters["most_agents"] = mostWalking;
    state.counters["most_visitors_at_once"] = mostVisitors;
    state.counters["visitors_spawned"] = spawned;
}
BENCHMARK(BM_StressRun)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
