// The shipped level's load, headless: from the file's text to the first simulated frame of its
// scene (read and proved in a world of its own, built into the scene, injected, one frame run).
// Each repetition is one load into a fresh engine, so the figures are the median and the worst
// of 20 loads (goal: 50 ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/World.h"
#include "engine/Engine.h"
#include "game/GameSetup.h"

namespace {

void BM_LevelLoadToFirstFrame(benchmark::State& state)
{
    platform::EngineSettings settings;
    settings.assetsDir = ZOO_SOURCE_DIR "/assets";
    settings.logLevel = platform::LogLevel::Error;
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<platform::Engine>(settings);
        Game::RegisterGameContent(*engine);
        Game::RegisterGameScenes(engine->GetWorld());
        state.ResumeTiming();

        const std::string error = Game::LoadGameLevel(*engine);
        if (!error.empty()) {
            state.SkipWithError(error.c_str());
            break;
        }
        engine->GetWorld().LoadScene("Game");
        engine->Frame();

        state.PauseTiming();
        if (engine->GetWorld().ActiveSceneName() != "Game") state.SkipWithError("the level's scene did not load");
        engine.reset();
        state.ResumeTiming();
    }
}

double Worst(const std::vector<double>& values)
{
    return *std::max_element(values.begin(), values.end());
}

BENCHMARK(BM_LevelLoadToFirstFrame)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(20)
    ->ComputeStatistics("max", Worst)
    ->ReportAggregatesOnly(true);

} // namespace
