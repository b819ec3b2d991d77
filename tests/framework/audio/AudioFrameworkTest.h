#pragma once
// A headless engine (its audio a loopback device rendered each frame) with the audio managers.
//   Clip               - a constant-level clip of a given length
//   AudioFrameworkTest - the engine, the managers in boot order, frames and log counts

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "audio/AudioClip.h"
#include "audio/AudioSource.h"
#include "audio/AudioSystem.h"
#include "core/World.h"
#include "engine/Engine.h"
#include "framework/audio/AudioGroupManager.h"
#include "framework/audio/AudioSettingsManager.h"
#include "framework/audio/AudioStream.h"
#include "framework/audio/AudioStreamManager.h"

namespace Tovrin::testing {

// At the device's rate and pitch 1 a clip ends after exactly its length in frames.
inline std::shared_ptr<platform::AudioClip> Clip(std::string name = "clip", float seconds = 0.1f)
{
    const int rate = platform::AudioSystem::kLoopbackRate;
    std::vector<float> samples(static_cast<size_t>(std::lround(seconds * static_cast<float>(rate))), 0.5f);
    return std::make_shared<platform::AudioClip>(std::move(name), std::move(samples), rate);
}

class AudioFrameworkTest : public ::testing::Test {
protected:
    ~AudioFrameworkTest() override
    {
        for (const platform::LogEntry& entry : engine.Captured().Entries()) {
            EXPECT_NE(entry.level, platform::LogLevel::Error) << entry.text;
        }
    }

    // The three managers as the boot creates them.
    void Boot()
    {
        world.CreateRootNow("AudioGroupManager")->AddComponent<AudioGroupManager>();
        world.CreateRootNow("AudioSettingsManager")->AddComponent<AudioSettingsManager>();
        world.CreateRootNow("AudioStreamManager")->AddComponent<AudioStreamManager>();
    }

    IAudioGroupManager& Groups() { return *AudioGroupManager::Instance(); }
    AudioSettingsLayer& Master() { return AudioSettingsManager::Instance()->Settings(); }
    AudioSettingsLayer& DefaultLayer() { return Groups().DefaultGroup()->Settings(); }
    Pooling::Pool& StreamPool() { return *dynamic_cast<AudioStreamManager&>(*AudioStreamManager::Instance()).StreamPool(); }

    static AudioStream& Stream(IAudioStream* stream) { return *dynamic_cast<AudioStream*>(stream); }
    static platform::AudioSource& SourceOf(IAudioStream* stream) { return *stream->Source(); }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) engine.Frame();
    }

    size_t Lines(std::string_view text) const { return engine.Captured().Count(text); }
    size_t Warnings() const
    {
        size_t count = 0;
        for (const platform::LogEntry& entry : engine.Captured().Entries()) {
            if (entry.level == platform::LogLevel::Warning) ++count;
        }
        return count;
    }

    platform::Engine engine{platform::EngineSettings{}};
    platform::World& world = engine.GetWorld();
};

} // namespace Tovrin::testing
