// The state hash of the shipped zoo under way (every zone bought but the receptionist, visitors
// about, two game minutes in): what --hash costs once and what a recording's trail costs a frame.
// Counters: the objects and components hashed.
#include <benchmark/benchmark.h>

#include "RunningZoo.h"
#include "core/World.h"
#include "engine/StateHash.h"

namespace {

using bench_support::RunningZoo;

size_t CountTree(const platform::SceneObject& object, size_t& components)
{
    components += object.Components().size();
    size_t objects = 1;
    for (const platform::SceneObject* child : object.Children()) objects += CountTree(*child, components);
    return objects;
}

void BM_StateHash_ShippedZoo(benchmark::State& state)
{
    RunningZoo zoo;
    if (!zoo.error.empty()) {
        state.SkipWithError(zoo.error.c_str());
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(platform::HashEngineState(*zoo.engine));
    size_t objects = 0, components = 0;
    for (const platform::SceneObject* root : zoo.engine->GetWorld().Roots()) objects += CountTree(*root, components);
    state.counters["objects"] = static_cast<double>(objects);
    state.counters["components"] = static_cast<double>(components);
}
BENCHMARK(BM_StateHash_ShippedZoo)->Unit(benchmark::kMicrosecond);

} // namespace
