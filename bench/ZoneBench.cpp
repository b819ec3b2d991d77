// One frame of the shipped level's scene, headless, with the keeper standing in a buying zone and
// paying into it: the payment routine's portion every 0.1 s with its bundle, the bundles in the
// air, the price label following its anchor, on top of everything else the scene runs each frame
// (goal: 0.2 ms). The zone costs more than the run can pay, so every measured frame is a paying one.
// Argument 0 is the same scene with the keeper standing there and no zone, for comparison.
#include <benchmark/benchmark.h>

#include <glm/vec3.hpp>
#include <memory>
#include <string>

#include "core/SceneObject.h"
#include "core/World.h"
#include "engine/Engine.h"
#include "game/GameSetup.h"
#include "game/economy/BuyingZone.h"
#include "game/economy/MoneyManager.h"
#include "game/economy/ZoneTemplates.h"
#include "game/player/Player.h"

namespace {

constexpr int kPrice = 1'000'000'000;

Game::Player* FindPlayer(platform::World& world)
{
    for (platform::SceneObject* root : world.Roots()) {
        if (Game::Player* player = root->GetComponentInChildren<Game::Player>()) return player;
    }
    return nullptr;
}

void BM_FramePayingIntoAZone(benchmark::State& state)
{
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
    world.LoadScene("Game");
    // Before the scene's first frame, when the wallet's counter looks for it.
    world.CreateObject("Wallet")->AddComponent<Game::MoneyManager>()->SetMoney(kPrice);
    engine->Frame();
    Game::Player* player = FindPlayer(world);
    if (!player) {
        state.SkipWithError("the level has no keeper");
        return;
    }

    state.counters["portions_paid"] = 0;
    if (state.range(0) == 0) {
        for (int i = 0; i < 60; ++i) engine->Frame();
        for (auto _ : state) engine->Frame();
        return;
    }
    const glm::vec3 where = player->Owner().Position();
    platform::InstantiateOptions options;
    options.position = &where;
    options.prepare = [&](platform::SceneObject& copy) {
        copy.SetName("BuyingZone_1");
        auto* zone = copy.GetComponent<Game::BuyingZone>();
        zone->DefaultCost = kPrice;
    };
    Game::BuyingZone* zone =
        world.Instantiate(*Game::BuildBuyingZoneTemplate(world), options)->GetComponent<Game::BuyingZone>();
    for (int i = 0; i < 60; ++i) engine->Frame(); // the keeper is noticed and the first bundles fly
    const int before = zone->CurrentCost();

    for (auto _ : state) engine->Frame();

    if (before >= kPrice || zone->CurrentCost() >= before) state.SkipWithError("the keeper is not paying");
    state.counters["portions_paid"] = static_cast<double>(kPrice - zone->CurrentCost());
}

BENCHMARK(BM_FramePayingIntoAZone)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(3000)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
