// One frame of the shipped level's scene, headless, with the keeper standing in its first buying
// zone and paying into it: the payment routine's portion every 0.1 s with its bundle and its
// label's new text, the bundles in the air, the price label following its anchor, on top of
// everything else the scene runs each frame (goal: 0.2 ms). The zone is made to owe more than the
// run can pay, so every measured frame is a paying one. Argument 0 is the same scene with the
// keeper standing at its spawn point, paying nothing, for comparison.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/SceneObject.h"
#include "core/World.h"
#include "engine/Engine.h"
#include "game/GameSetup.h"
#include "game/economy/BuyingZone.h"
#include "game/player/Player.h"
#include "prefs/PrefsStore.h"
#include "TutorialDone.h"

namespace {

constexpr int kOwed = 1'000'000'000;
constexpr const char* kZone = "Level/Zones/BuyingZone_1";

Game::Player* FindPlayer(platform::World& world)
{
    for (platform::SceneObject* root : world.Roots()) {
        if (Game::Player* player = root->GetComponentInChildren<Game::Player>()) return player;
    }
    return nullptr;
}

void BM_FramePayingIntoAZone(benchmark::State& state)
{
    const bool paying = state.range(0) != 0;
    platform::EngineSettings settings;
    settings.assetsDir = ZOO_SOURCE_DIR "/assets";
    settings.logLevel = platform::LogLevel::Error;
    auto engine = std::make_unique<platform::Engine>(settings);
    Game::RegisterGameContent(*engine);
    Game::RegisterGameScenes(engine->GetWorld());
    if (const std::string error = Game::LoadGameLevel(*engine); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    platform::World& world = engine->GetWorld();
    world.Prefs().SetInt("Money", kOwed);
    world.Prefs().SetInt("BuyingZone_1_currentCost", kOwed);
    bench_support::MarkTutorialDone(world.Prefs());
    world.LoadScene("Game");
    engine->Frame();
    Game::Player* player = FindPlayer(world);
    platform::SceneObject* zoneObject = world.Find(kZone);
    Game::BuyingZone* zone = zoneObject ? zoneObject->GetComponent<Game::BuyingZone>() : nullptr;
    if (!player || !zone) {
        state.SkipWithError("the level has no keeper or no first buying zone");
        return;
    }
    if (paying) player->Owner().SetPosition(zoneObject->Position());
    for (int i = 0; i < 60; ++i) engine->Frame(); // the keeper is noticed and the first bundles fly
    const int before = zone->CurrentCost();

    for (auto _ : state) engine->Frame();

    const int paid = before - zone->CurrentCost();
    if (paying && (before >= kOwed || paid <= 0)) state.SkipWithError("the keeper is not paying");
    if (!paying && before != kOwed) state.SkipWithError("the keeper paid from the spawn point");
    state.counters["coins_paid_in_the_run"] = static_cast<double>(paid);
}

BENCHMARK(BM_FramePayingIntoAZone)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(3000)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
