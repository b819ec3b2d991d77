// The animator parameters of a crowd in one frame: 500 figures, each setting its walking speed
// and reading the nine parameters its pose reads, by name (as scripts do) and by prepared id
// (as the engine and the game do every frame).
#include <benchmark/benchmark.h>

#include <array>
#include <string_view>
#include <vector>

#include "anim/Animator.h"
#include "core/World.h"
#include "log/Log.h"
#include "time/Time.h"

namespace {

using namespace platform;

constexpr int kFigures = 500;
constexpr std::array<std::string_view, 9> kNames = {"MoveState", "Carrying", "Interacting", "Happy",     "Clapping",
                                                    "Sitting",   "Moving",   "Jumping",     "AnimOffset"};

struct Crowd {
    Time time;
    Log log;
    World world{time, log};
    std::vector<Animator*> animators;

    Crowd()
    {
        for (int i = 0; i < kFigures; ++i) {
            Animator* animator = world.CreateObject("figure")->AddComponent<Animator>();
            for (std::string_view name : kNames) animator->SetFloat(name, 0.0f);
            animators.push_back(animator);
        }
    }
};

void BM_AnimatorParametersByName(benchmark::State& state)
{
    Crowd crowd;
    float sum = 0.0f;
    for (auto _ : state) {
        for (Animator* animator : crowd.animators) {
            animator->SetFloat("MoveState", 0.5f);
            for (std::string_view name : kNames) sum += animator->GetFloat(name);
        }
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * kFigures);
}
BENCHMARK(BM_AnimatorParametersByName)->Unit(benchmark::kMicrosecond);

void BM_AnimatorParametersById(benchmark::State& state)
{
    Crowd crowd;
    std::array<AnimatorParameterId, kNames.size()> ids;
    for (size_t i = 0; i < kNames.size(); ++i) ids[i] = Animator::ParameterId(kNames[i]);
    float sum = 0.0f;
    for (auto _ : state) {
        for (Animator* animator : crowd.animators) {
            animator->SetFloat(ids[0], 0.5f);
            for (AnimatorParameterId id : ids) sum += animator->GetFloat(id);
        }
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * kFigures);
}
BENCHMARK(BM_AnimatorParametersById)->Unit(benchmark::kMicrosecond);

} // namespace
