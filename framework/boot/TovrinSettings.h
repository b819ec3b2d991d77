#pragma once
// The framework settings asset and its records.
//   InitializationSettings, SceneManagementSettings, JsonSettings, VibroManagerSettings,
//   InputManagerSettings  - plain records, one per service that reads settings
//   TovrinSettings        - the asset: loaded from the resources under "TovrinSettings", or
//                           made with its defaults when the resources have none
//   LoadOrCreateSettingsAsset<T> - that loading rule for any settings type

#include <memory>
#include <stdexcept>
#include <string>

#include "core/Injection.h"
#include "engine/Resources.h"
#include "engine/RunningEngine.h"
#include "framework/boot/ServiceInitializer.h"

namespace Tovrin {

class JsonClient;
class VibroClient;

struct InitializationSettings {
    std::shared_ptr<ServiceInitializer> appInitializer; // none: nothing to start or wait for
};

struct SceneManagementSettings {
    bool loadFirstSceneAsync = true;
    std::shared_ptr<SceneLoadingCondition> firstSceneLoadCondition;
    std::string firstScene = "Game";

    // The condition's scene when a condition is set, firstScene otherwise.
    std::string GetFirstSceneToLoad() const;
};

struct JsonSettings {
    bool enabled = true;
    std::shared_ptr<JsonClient> client;
};

struct VibroManagerSettings {
    bool enabled = true;
    std::shared_ptr<VibroClient> client;
};

struct InputManagerSettings {
    bool multitouchEnabled = true;
};

class TovrinSettings {
public:
    InitializationSettings initialization;
    JsonSettings json;
    SceneManagementSettings sceneManagement;
    InputManagerSettings input;
    VibroManagerSettings vibro;

    static std::string SettingsAssetPath() { return "Assets/Resources/TovrinSettings.asset"; }
    static std::string ResourcesPath() { return "TovrinSettings"; }

    // The cached settings; loaded (or made with defaults) on first use and whenever the cached
    // object has gone with the engine that held it.
    static std::shared_ptr<TovrinSettings> Instance();
    // Kept for the running engine's life, like loaded settings.
    static void SetInstance(std::shared_ptr<TovrinSettings> settings);

    void Init() {}

private:
    inline static std::weak_ptr<TovrinSettings> _instance;
};

// Loads T from the resources under resourcesPath; otherwise makes a T with its defaults, kept in
// memory for the engine's life (never saved). assetPath names the asset in the authoring
// project and is not used at run time.
template <typename T>
std::shared_ptr<T> LoadOrCreateSettingsAsset(const std::string& assetPath, const std::string& resourcesPath)
{
    (void)assetPath;
    platform::Resources& resources = platform::EngineResources();
    if (std::shared_ptr<T> loaded = resources.Load<T>(resourcesPath)) return loaded;
    if constexpr (std::is_default_constructible_v<T>) {
        auto created = std::make_shared<T>();
        resources.KeepAlive(created);
        return created;
    } else {
        throw std::runtime_error("Resources object of type '" + platform::TypeName<T>() +
                                 "' doesn't exist at path '" + resourcesPath + "'");
    }
}

} // namespace Tovrin
