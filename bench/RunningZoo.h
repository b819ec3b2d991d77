#pragma once
// The shipped zoo as a player leaves it mid-game, for the benchmarks that run or draw it: booted
// like the game, every zone bought but the reception's upgrade (so the keeper serves by standing
// at the desk), both bots at work, visitors arriving at the spawner's pace, warmed up for two
// game minutes so the zoo has filled.
//   RunningZoo - the engine with the zoo under way (the keeper at the desk, or everything bought,
//                or the stress level's large zoo); error says why not when it could not start
//   Percentile - the value at a fraction of the sorted values (0.5 the median, 1 the largest)
//   FrameTimes - frames run and timed one by one, reported as median, p99, worst and speed

#include <algorithm>
#include <benchmark/benchmark.h>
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
#include "game/zoo/Reception.h"
#include "physics/Collider.h"
#include "physics/Shapes.h"
#include "TutorialDone.h"

namespace bench_support {

using namespace platform;

inline constexpr int kBootFrameLimit = 600;
inline constexpr double kWarmUpSeconds = 120.0; // game time before measuring: the zoo fills up

template <typename T>
inline std::vector<T*> AllInScene(const World& world)
{
    std::vector<T*> found;
    for (SceneObject* root : world.Roots()) {
        for (T* component : root->GetComponentsInChildren<T>(true)) found.push_back(component);
    }
    return found;
}

template <typename T>
inline int LiveCount(const World& world)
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

    // AtTheDesk: everything bought but the receptionist, the keeper serving at the desk.
    // EverythingBought: every zone bought, the receptionist serving, the keeper where it spawned.
    // Stress: the "Stress" scene after the boot, nothing to buy, about 500 walkers.
    enum class Setup { AtTheDesk, EverythingBought, Stress };

    explicit RunningZoo(Setup setup = Setup::AtTheDesk)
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
        MarkTutorialDone(engine->Prefs());
        world.LoadScene("Boot");
        if (!RunUntilGame()) return;
        if (setup == Setup::Stress) {
            world.LoadScene("Stress");
            RunFor(kWarmUpSeconds);
            return;
        }
        if (setup == Setup::EverythingBought) {
            for (Game::TackingMoneyZone* zone : AllInScene<Game::TackingMoneyZone>(world)) zone->Buy();
            world.LoadScene("Game");
            RunFor(kWarmUpSeconds);
            return;
        }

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

inline double Percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    const size_t at = std::min(values.size() - 1, static_cast<size_t>(p * static_cast<double>(values.size())));
    return values[at];
}

struct FrameTimes {
    std::vector<double> micros; // each frame's time
    double wallSeconds = 0.0;   // all of them

    explicit FrameTimes(size_t frames) { micros.reserve(frames); }

    // Runs one frame and keeps its time; allocates nothing of its own.
    void Run(platform::Engine& engine)
    {
        const auto start = std::chrono::steady_clock::now();
        engine.Frame();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        wallSeconds += seconds;
        micros.push_back(seconds * 1e6);
    }

    // The median, p99 and worst frame, and how many times faster than `gameSeconds` of real time.
    void Report(benchmark::State& state, double gameSeconds) const
    {
        state.counters["median_us"] = Percentile(micros, 0.5);
        state.counters["p99_us"] = Percentile(micros, 0.99);
        state.counters["worst_us"] = Percentile(micros, 1.0);
        state.counters["x_realtime"] = gameSeconds / wallSeconds;
        state.counters["frames"] = static_cast<double>(micros.size());
    }
};

} // namespace bench_support
