// The audio phase of one headless frame: bringing sounding sources to the loopback device and
// rendering a 60 Hz frame (800 stereo samples) of their mix.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "audio/AudioClip.h"
#include "audio/AudioSource.h"
#include "engine/Engine.h"

namespace {

using namespace platform;

void BM_AudioFrame(benchmark::State& state)
{
    Engine engine{EngineSettings{}};
    std::vector<float> samples(AudioSystem::kLoopbackRate);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = 0.5f * std::sin(0.05f * static_cast<float>(i));
    const auto clip = std::make_shared<AudioClip>("tone", std::move(samples), AudioSystem::kLoopbackRate);
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        AudioSource* source = engine.GetWorld().CreateObject("Source")->AddComponent<AudioSource>();
        source->clip = clip;
        source->loop = true;
        source->spatialBlend = i % 2 == 0 ? 1.0f : 0.0f; // half 3D, half 2D
        source->Owner().SetPosition({static_cast<float>(i % 7), 0.0f, static_cast<float>(i % 5)});
        source->Play();
    }
    const Ticks frame = kTicksPerSecond / 60;
    for (auto _ : state) engine.GetAudio().RenderFrame(frame);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_AudioFrame)->Arg(1)->Arg(16)->Arg(64);

} // namespace
