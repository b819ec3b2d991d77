// One simulated frame of the shipped level while the keeper stands on the reception's cash pile
// and payments keep landing on it: every tenth frame a payment of 50 arrives from a visitor's
// place, the pile shows its models and hands them over at once, and the bundles fly to the
// player (goal: 0.2 ms a frame). Headless, no drawing.
#include <benchmark/benchmark.h>

#include <glm/vec3.hpp>
#include <string>

#include "core/SceneObject.h"
#include "core/World.h"
#include "engine/Engine.h"
#include "game/GameSetup.h"
#include "game/economy/MoneyKeeper.h"
#include "game/economy/MoneyManager.h"
#include "game/player/Player.h"
#include "TutorialDone.h"

namespace {

void BM_FrameWithPaymentsLandingOnTheKeepersPile(benchmark::State& state)
{
    platform::EngineSettings settings;
    settings.assetsDir = ZOO_SOURCE_DIR "/assets";
    settings.logLevel = platform::LogLevel::Error;
    platform::Engine engine(settings);
    Game::RegisterGameContent(engine);
    Game::RegisterGameScenes(engine.GetWorld());
    if (const std::string error = Game::LoadGameLevel(engine); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    bench_support::MarkTutorialDone(engine.Prefs());
    platform::World& world = engine.GetWorld();
    world.LoadScene("Game");
    engine.Frame();
    platform::SceneObject* pile = world.Find("Level/Reception/CashPile");
    Game::MoneyKeeper* keeper = pile ? pile->GetComponent<Game::MoneyKeeper>() : nullptr;
    platform::SceneObject* player = world.Find("Player");
    if (!keeper || !player) {
        state.SkipWithError("the level has no cash pile or no player");
        return;
    }
    player->SetPosition(pile->Position());
    for (int i = 0; i < 10; ++i) engine.Frame(); // standing on it: the level's cash is collected

    Game::MoneyManager* wallet = Game::MoneyManager::Instance();
    if (!wallet) {
        state.SkipWithError("the level has no wallet");
        return;
    }
    const int before = wallet->Money();
    const glm::vec3 payer = pile->Position() + glm::vec3(2.0f, 1.0f, 0.0f);
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 10 == 0) keeper->AddMoneyWithAnimation(50, payer);
        engine.Frame();
    }
    // Every landed payment went on to the wallet (the last few may still be in the air).
    if (wallet->Money() - before < 50 * (frame / 10 - 3)) state.SkipWithError("payments did not reach the wallet");
    state.counters["paid"] = wallet->Money() - before;
}

BENCHMARK(BM_FrameWithPaymentsLandingOnTheKeepersPile)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

} // namespace
