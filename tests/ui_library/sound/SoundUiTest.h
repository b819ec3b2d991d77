#pragma once
// The UI test engine with the audio managers and a small sound library, as the boot sets them up.
//   Tone        - a constant-level clip of a given length at the loopback device's rate
//   SoundUiTest - the library ids "Click", "" (so an empty id is heard to be passed on),
//                 "sk.settings.open" and "sk.settings.close"; the managers in boot order

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "audio/AudioClip.h"
#include "audio/AudioSystem.h"
#include "framework/audio/AudioGroupManager.h"
#include "framework/audio/AudioSettingsManager.h"
#include "framework/audio/AudioStreamManager.h"
#include "framework/sfx/SFXManager.h"
#include "framework/sfx/SfxClipSettings.h"
#include "ui_library/ui/UiLibraryFixture.h"

namespace Sendrik::UI::testing {

inline std::shared_ptr<platform::AudioClip> Tone(std::string name, float seconds = 0.1f)
{
    const int rate = platform::AudioSystem::kLoopbackRate;
    std::vector<float> samples(static_cast<size_t>(std::lround(seconds * static_cast<float>(rate))), 0.5f);
    return std::make_shared<platform::AudioClip>(std::move(name), std::move(samples), rate);
}

class SoundUiTest : public UiLibraryTest {
protected:
    SoundUiTest()
    {
        auto list = std::make_shared<Tovrin::IdToSfxList>();
        for (const char* id : {"Click", "", "sk.settings.open", "sk.settings.close"}) {
            Tovrin::SfxClipSettings settings;
            settings._sfxElements[0]._audioClip = Tone(id);
            list->_idToSfxDictionary.keyData.push_back(id);
            list->_idToSfxDictionary.valueData.push_back(settings);
        }
        list->_idToSfxDictionary.OnAfterDeserialize();
        engine.GetResources().Add("IdToSfxList", list);
        world.CreateRootNow("AudioGroupManager")->AddComponent<Tovrin::AudioGroupManager>();
        world.CreateRootNow("AudioSettingsManager")->AddComponent<Tovrin::AudioSettingsManager>();
        world.CreateRootNow("AudioStreamManager")->AddComponent<Tovrin::AudioStreamManager>();
        world.CreateRootNow("SFXManager")->AddComponent<Tovrin::SFXManager>();
    }

    int Started(const std::string& id) const { return Tovrin::SFXManager::Instance()->StartedCount(id); }
    Tovrin::IAudioGroupManager& Groups() { return *Tovrin::AudioGroupManager::Instance(); }
};

} // namespace Sendrik::UI::testing
