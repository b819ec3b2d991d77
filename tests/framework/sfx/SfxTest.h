#pragma once
// The audio managers (AudioFrameworkTest) with sound library lists made in code.
//   Entry    - a library entry with one element per clip, everything else at its defaults
//   SfxTest  - adds lists to the resources and creates the sound-effect manager as the boot does

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/audio/AudioFrameworkTest.h"
#include "framework/sfx/SFXManager.h"
#include "framework/sfx/SfxClipSettings.h"

namespace Tovrin::testing {

inline SfxClipSettings Entry(const std::vector<std::shared_ptr<platform::AudioClip>>& clips)
{
    SfxClipSettings settings;
    settings._sfxElements.clear();
    for (const auto& clip : clips) {
        SfxElement element;
        element._audioClipName = clip->Name();
        element._audioClip = clip;
        settings._sfxElements.push_back(element);
    }
    return settings;
}

class SfxTest : public AudioFrameworkTest {
protected:
    SfxTest() { Boot(); }

    using Entries = std::vector<std::pair<std::string, SfxClipSettings>>;

    // Registers a list under `name`, built through its stored lists as loading does.
    std::shared_ptr<IdToSfxList> AddList(const std::string& name, const Entries& entries)
    {
        auto list = std::make_shared<IdToSfxList>();
        for (const auto& [id, settings] : entries) {
            list->_idToSfxDictionary.keyData.push_back(id);
            list->_idToSfxDictionary.valueData.push_back(settings);
        }
        list->_idToSfxDictionary.OnAfterDeserialize();
        engine.GetResources().Add(name, list);
        return list;
    }

    SFXManager& CreateManager()
    {
        return *world.CreateRootNow("SFXManager")->AddComponent<SFXManager>();
    }

    std::shared_ptr<platform::AudioClip> shortClip = Clip("short", 0.1f);
    std::shared_ptr<platform::AudioClip> longClip = Clip("long", 1.0f);
};

} // namespace Tovrin::testing
