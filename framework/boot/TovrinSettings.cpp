#include "framework/boot/TovrinSettings.h"

namespace Tovrin {

std::string SceneManagementSettings::GetFirstSceneToLoad() const
{
    return firstSceneLoadCondition ? firstSceneLoadCondition->GetSceneName() : firstScene;
}

std::shared_ptr<TovrinSettings> TovrinSettings::Instance()
{
    if (std::shared_ptr<TovrinSettings> cached = _instance.lock()) return cached;
    std::shared_ptr<TovrinSettings> settings = LoadOrCreateSettingsAsset<TovrinSettings>(SettingsAssetPath(), ResourcesPath());
    _instance = settings;
    return settings;
}

void TovrinSettings::SetInstance(std::shared_ptr<TovrinSettings> settings)
{
    // The cache is weak; without an owner the set object would be gone before its first read.
    if (settings) {
        if (platform::EngineRunning()) platform::EngineResources().KeepAlive(settings);
    }
    _instance = settings;
}

} // namespace Tovrin
