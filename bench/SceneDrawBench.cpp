// Drawing the game's own scenes offscreen at 1280 x 720, 3D view and UI, as a run draws them:
//   BM_DrawSandbox/N - the Sandbox with N walkers wandering the field besides its own four
//                      (each a 13-part figure, posed every frame)
//   BM_DrawZoo       - the shipped zoo mid-game, filled with visitors (RunningZoo.h)
//   BM_DrawStress    - the stress level after its warm-up, about 500 walkers (RunningZoo.h)
// Each iteration runs one game frame untimed, then times the drawing between two glFinish calls
// (a software GL draws on threads of its own, so this is the frame's whole drawing).
// Run pinned as bench/results/render.csv says, e.g.
//   LP_NUM_THREADS=4 taskset -c 0-3 build/release/bench/zoo_bench --benchmark_filter=BM_Draw
#include <benchmark/benchmark.h>

#include <chrono>
#include <epoxy/gl.h>
#include <memory>
#include <string>

#include "Composition.h"
#include "Presenter.h"
#include "RunningZoo.h"
#include "engine/Engine.h"
#include "render/gl/OffscreenContext.h"
#include "sandbox/Sandbox.h"

namespace {

using namespace platform;

constexpr glm::ivec2 kSize{1280, 720};
constexpr int kSettleFrames = 120; // walkers set off and the camera settles before timing

// Times `frames` draws of the engine's current scene, a game frame before each.
void TimeDrawing(benchmark::State& state, Engine& engine)
{
    app::Presenter presenter(engine);
    for (int i = 0; i < kSettleFrames; ++i) engine.Frame();
    presenter.Draw(kSize);
    for (auto _ : state) {
        engine.Frame();
        glFinish();
        const auto start = std::chrono::steady_clock::now();
        presenter.Draw(kSize);
        glFinish();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    const RenderStats stats = presenter.WorldStats();
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["instances"] = stats.instances;
    state.counters["shadows"] = stats.shadows;
    state.counters["coarse"] = stats.coarse;
    state.counters["culled"] = stats.culled;
}

EngineSettings BenchSettings()
{
    EngineSettings settings;
    settings.assetsDir = ZOO_SOURCE_DIR "/assets";
    settings.logLevel = LogLevel::Error;
    return settings;
}

void BM_DrawSandbox(benchmark::State& state)
{
    const int extra = static_cast<int>(state.range(0));
    Engine engine(BenchSettings());
    engine.GetUi().SetScreenSize(glm::vec2(kSize));
    if (const std::string error = app::RegisterScenes(engine); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    OffscreenContext context(kSize.x, kSize.y);
    World& world = engine.GetWorld();
    world.LoadScene("Sandbox");
    engine.Frame();
    // Spread over the field on a fixed grid with a little stagger, so every run draws the same crowd.
    const int side = 25;
    for (int i = 0; i < extra; ++i) {
        const float x = -24.0f + 2.0f * static_cast<float>(i % side) + (i / side % 2 == 0 ? 0.0f : 1.0f);
        const float z = -24.0f + 2.4f * static_cast<float>(i / side % 20);
        app::AddSandboxWanderer(world, 4 + i, {x, 0.0f, z});
    }
    TimeDrawing(state, engine);
}
BENCHMARK(BM_DrawSandbox)->Arg(0)->Arg(100)->Arg(250)->Arg(500)->Unit(benchmark::kMillisecond)->UseManualTime()
    ->Iterations(300)->Repetitions(3)->ReportAggregatesOnly(true);

// The zoo set up as `setup` says, drawn from its camera.
void DrawRunningZoo(benchmark::State& state, bench_support::RunningZoo::Setup setup)
{
    bench_support::RunningZoo zoo(setup);
    if (!zoo.error.empty()) {
        state.SkipWithError(zoo.error.c_str());
        return;
    }
    Engine& engine = *zoo.engine;
    engine.GetUi().SetScreenSize(glm::vec2(kSize));
    OffscreenContext context(kSize.x, kSize.y);
    TimeDrawing(state, engine);
}

void BM_DrawZoo(benchmark::State& state)
{
    DrawRunningZoo(state, bench_support::RunningZoo::Setup::EverythingBought);
}
BENCHMARK(BM_DrawZoo)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(300)->Repetitions(3)->ReportAggregatesOnly(true);

void BM_DrawStress(benchmark::State& state)
{
    DrawRunningZoo(state, bench_support::RunningZoo::Setup::Stress);
}
BENCHMARK(BM_DrawStress)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(300)->Repetitions(3)->ReportAggregatesOnly(true);

} // namespace
