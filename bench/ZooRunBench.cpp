// The shipped zoo running headless as a player leaves it mid-game: booted like the game, every
// zone bought but the reception's upgrade (so the keeper serves by standing at the desk), both
// bots at work, visitors arriving at the spawner's pace, queueing, watching, tipping, using the
// toilets and leaving. Each frame is timed on its own: the figures are the median, the 99th
// percentile and the worst frame, how many times faster than real time the run plays, and the
// heap allocations of a steady frame (the replaced operator new of the test support).
// Run pinned to one core: taskset -c 14 build/release/bench/zoo_bench --benchmark_filter=BM_ZooRun
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "core/SceneObject.h"
#include "core/World.h"
#include "engine/Engine.h"
#include "framework/boot/Initializer.h"
#include "game/GameSetup.h"
#include "game/economy/SeparateTrigger.h"
#include "game/economy/TackingMoneyZone.h"
#include "game/economy/UpgradeZone.h"
#include "game/player/Player.h"
#include "game/zoo/Customer.h"
#include "game/zoo/CustomersManager.h"
#include "game/zoo/Reception.h"
#include "physics/Collider.h"
#include "physics/Shapes.h"
#include "support/AllocationCounter.h"

namespace {

using namespace platform;

constexpr int kBootFrameLimit = 600;
constexpr double kWarmUpSeconds = 120.0;  // game time before measuring: the zoo fills up
constexpr double kMeasuredSeconds = 600.0; // ten game minutes measured

template <typename T>
std::vector<T*> AllInScene(const World& world)
{
    std::vector<T*> found;
    for (SceneObject* root : world.Roots()) {
        for (T* component : root->GetComponentsInChildren<T>(true)) found.push_back(component);
    }
    return found;
}

template <typename T>
int LiveCount(const World& world)
{
    int count = 0;
    for (SceneObject* root : world.Roots()) {
        for (T* component : root->GetComponentsInChildren<T>()) count += component->IsActiveAndEnabled() ? 1 : 0;
    }
    return count;
}

struct RunningZoo {
    std::unique_ptr<Engine> engine;
    std::string error;

    RunningZoo()
    {
        EngineSettings settings;
        settings.assetsDir = ZOO_SOURCE_DIR "/assets";
        settings.logLevel = LogLevel::Error;
        engine = std::make_unique<Engine>(settings);
        World& world = engine->GetWorld();
        Game::RegisterGameContent(*engine);
        Game::RegisterGameResources(*engine);
        Tovrin::RegisterBootScene(world);
        Game::RegisterGameScenes(world);
        if (error = Game::LoadGameLevel(*engine); !error.empty()) return;
        world.LoadScene("Boot");
        if (!RunUntilGame()) return;

        // Everything bought but the receptionist: the keeper is the one who serves.
        const Game::Reception* reception = AllInScene<Game::Reception>(world).empty()
                                               ? nullptr
                                               : AllInScene<Game::Reception>(world).front();
        if (!reception) {
            error = "the level has no reception";
            return;
        }
        const Game::UpgradeZone* receptionist = reception->_upgradeZone.Get();
        for (Game::TackingMoneyZone* zone : AllInScene<Game::TackingMoneyZone>(world)) {
            if (zone != receptionist) zone->Buy();
        }
        world.LoadScene("Game");
        engine->Frame();
        if (!PlaceKeeperAtTheDesk()) return;
        RunFor(kWarmUpSeconds);
    }

    bool RunUntilGame()
    {
        for (int frame = 0; frame < kBootFrameLimit; ++frame) {
            engine->Frame();
            if (engine->GetWorld().ActiveSceneName() == "Game") return true;
        }
        error = "the game scene never came after the boot";
        return false;
    }

    bool PlaceKeeperAtTheDesk()
    {
        World& world = engine->GetWorld();
        const std::vector<Game::Player*> players = AllInScene<Game::Player>(world);
        const std::vector<Game::Reception*> receptions = AllInScene<Game::Reception>(world);
        const Game::SeparateTrigger* trigger = receptions.empty() ? nullptr : receptions.front()->TriggerZone.Get();
        const Collider* volume = trigger ? trigger->Owner().GetComponent<Collider>() : nullptr;
        if (players.empty() || !volume) {
            error = "no keeper or no reception volume to stand in";
            return false;
        }
        const Aabb bounds = Bounds(volume->ComputeWorldShape());
        glm::vec3 spot = (bounds.min + bounds.max) * 0.5f;
        spot.y = players.front()->Owner().Position().y;
        players.front()->Owner().SetPosition(spot);
        return true;
    }

    void RunFor(double seconds)
    {
        const double frame = TicksToSeconds(engine->Settings().frameTicks);
        for (double t = 0.0; t < seconds; t += frame) engine->Frame();
    }
};

double Percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    const size_t at = std::min(values.size() - 1, static_cast<size_t>(p * static_cast<double>(values.size())));
    return values[at];
}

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

    std::vector<double> micros;
    micros.reserve(frames);
    size_t allocations = 0, allocatingFrames = 0, mostInAFrame = 0;
    double wallSeconds = 0.0;
    int mostVisitors = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < frames; ++i) {
            const size_t allocatedBefore = testing_support::HeapAllocations();
            const auto start = std::chrono::steady_clock::now();
            engine.Frame();
            const auto end = std::chrono::steady_clock::now();
            const size_t allocated = testing_support::HeapAllocations() - allocatedBefore;
            allocations += allocated;
            allocatingFrames += allocated > 0 ? 1 : 0;
            mostInAFrame = std::max(mostInAFrame, allocated);
            const double seconds = std::chrono::duration<double>(end - start).count();
            wallSeconds += seconds;
            micros.push_back(seconds * 1e6);
            if (i % 60 == 0) mostVisitors = std::max(mostVisitors, LiveCount<Game::Customer>(world));
        }
    }
    const int spawned = spawner ? spawner->SpawnedCount() - spawnedBefore : 0;
    if (spawned == 0) state.SkipWithError("no visitor came while measuring");
    state.counters["median_us"] = Percentile(micros, 0.5);
    state.counters["p99_us"] = Percentile(micros, 0.99);
    state.counters["worst_us"] = Percentile(micros, 1.0);
    state.counters["x_realtime"] = kMeasuredSeconds / wallSeconds;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["allocating_frames"] = static_cast<double>(allocatingFrames);
    state.counters["most_allocs_in_a_frame"] = static_cast<double>(mostInAFrame);
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["visitors_spawned"] = spawned;
    state.counters["most_visitors_at_once"] = mostVisitors;
}
BENCHMARK(BM_ZooRun)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
