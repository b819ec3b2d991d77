#pragma once
// A headless engine, whose audio is a loopback device rendered at the end of each frame, with
// helpers to make clips and sources, run frames and measure what was rendered.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "audio/AudioClip.h"
#include "audio/AudioSource.h"
#include "audio/AudioSystem.h"
#include "core/World.h"
#include "engine/Engine.h"

namespace platform::testing {

// A loud sine tone at 440 Hz.
inline std::shared_ptr<AudioClip> Tone(float seconds, int rate = AudioSystem::kLoopbackRate, std::string name = "tone")
{
    std::vector<float> samples(static_cast<size_t>(std::lround(seconds * static_cast<float>(rate))));
    const double step = 2.0 * std::numbers::pi * 440.0 / rate;
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = 0.8f * static_cast<float>(std::sin(step * static_cast<double>(i)));
    }
    return std::make_shared<AudioClip>(std::move(name), std::move(samples), rate);
}

// A constant level: the device passes it through unfiltered, so rendered levels show its gains.
inline std::shared_ptr<AudioClip> Level(float seconds, float value = 0.5f)
{
    const int rate = AudioSystem::kLoopbackRate;
    std::vector<float> samples(static_cast<size_t>(std::lround(seconds * static_cast<float>(rate))), value);
    return std::make_shared<AudioClip>("level", std::move(samples), rate);
}

struct ChannelLevels {
    float left = 0.0f;
    float right = 0.0f;
};

class AudioTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Every value the sources send must be one the device accepts.
        for (const LogEntry& entry : engine.Captured().Entries()) {
            EXPECT_NE(entry.level, LogLevel::Error) << entry.text;
        }
    }

    AudioSource* MakeSource(const std::string& name, std::shared_ptr<AudioClip> clip, SceneObject* parent = nullptr)
    {
        AudioSource* source = world.CreateObject(name, parent)->AddComponent<AudioSource>();
        source->clip = std::move(clip);
        return source;
    }

    void RunFrames(int count)
    {
        for (int i = 0; i < count; ++i) engine.Frame();
    }

    // Frames run until the source no longer plays; `limit` when it still plays then.
    int FramesUntilStopped(const AudioSource& source, int limit = 600)
    {
        for (int frame = 1; frame <= limit; ++frame) {
            engine.Frame();
            if (!source.IsPlaying()) return frame;
        }
        return limit;
    }

    float Peak() const
    {
        float peak = 0.0f;
        for (float sample : audio.LastBlock()) peak = std::max(peak, std::fabs(sample));
        return peak;
    }

    // Mean absolute level of each channel over the last frame's render.
    ChannelLevels Levels() const
    {
        const auto block = audio.LastBlock();
        ChannelLevels levels;
        const size_t frames = block.size() / AudioSystem::kLoopbackChannels;
        for (size_t i = 0; i < frames; ++i) {
            levels.left += std::fabs(block[i * 2]);
            levels.right += std::fabs(block[i * 2 + 1]);
        }
        if (frames > 0) {
            levels.left /= static_cast<float>(frames);
            levels.right /= static_cast<float>(frames);
        }
        return levels;
    }

    size_t Warnings(std::string_view text) const { return engine.Captured().Count(text); }

    Engine engine{EngineSettings{}};
    AudioSystem& audio = engine.GetAudio();
    World& world = engine.GetWorld();
};

} // namespace platform::testing
