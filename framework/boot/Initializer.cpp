/*
 * Boots the framework from one component in two phases. Creation reads the settings, starts the
 * optional service, builds the managers and picks the first scene; the first frame starts a
 * routine that waits for the service before letting that scene in. Both phases read
 * loadFirstSceneAsync, and it must keep its value between them: only the first phase stores the
 * transition that the second dereferences.
 */
#include "framework/boot/Initializer.h"

#include "core/World.h"
#include "engine/Application.h"
#include "framework/audio/AudioGroupManager.h"
#include "framework/audio/AudioSettingsManager.h"
#include "framework/audio/AudioStreamManager.h"
#include "framework/haptics/VibroManager.h"
#include "framework/input/InputController.h"
#include "framework/json/JsonManager.h"
#include "framework/sfx/SFXManager.h"

namespace Tovrin {

namespace {
template <typename Manager>
void CreateManager(platform::World& world, const char* name)
{
    // The manager registers, becomes persistent and initialises as it is added.
    world.CreateRootNow(name)->AddComponent<Manager>();
}
} // namespace

void Initializer::OnCreated()
{
    GetWorld().App().SetTargetFrameRate(60);
    _tovrinSettings = TovrinSettings::Instance();
    _appInitializer = _tovrinSettings->initialization.appInitializer;
    // StartLoad runs before CreateSingletones, so a service must not rely on the managers created
    // there.
    if (_appInitializer) _appInitializer->StartLoad(*this);
    CreateSingletones();
    _firstSceneToLoad = _tovrinSettings->sceneManagement.GetFirstSceneToLoad();
    if (_tovrinSettings->sceneManagement.loadFirstSceneAsync) {
        _sceneTransition = SceneManager::Instance()->ChangeScene(_firstSceneToLoad, true, true);
    }
}

void Initializer::CreateSingletones()
{
    platform::World& world = GetWorld();
    CreateManager<JsonManager>(world, "JsonManager");
    CreateManager<SceneManager>(world, "SceneManager");
    CreateManager<VibroManager>(world, "VibroManager");
    CreateManager<InputController>(world, "InputController");
    // The settings manager applies stored settings to the group manager's groups.
    CreateManager<AudioGroupManager>(world, "AudioGroupManager");
    CreateManager<AudioSettingsManager>(world, "AudioSettingsManager");
    CreateManager<AudioStreamManager>(world, "AudioStreamManager");
    // The sound-effect manager plays through the audio managers above.
    CreateManager<SFXManager>(world, "SFXManager");
}

void Initializer::OnFirstFrame()
{
    // Start suspends while the service loads, so it runs as a routine and this call does not wait
    // for it.
    StartRoutine(Start());
}

platform::Routine Initializer::Start()
{
    if (_appInitializer) {
        ServiceInitializer* service = _appInitializer.get(); // held by _tovrinSettings meanwhile
        // Polls IsLoaded until it returns true; a service that never reports loaded keeps the
        // first scene from being entered.
        co_await platform::WaitUntil{[service] { return service->IsLoaded(); }};
    }
    if (_tovrinSettings->sceneManagement.loadFirstSceneAsync) {
        _sceneTransition->AllowActivation();
    } else {
        // Nothing was preloaded in this case, so the scene change is first requested here, after
        // the wait.
        SceneManager::Instance()->ChangeScene(_firstSceneToLoad, true, false);
    }
}

void RegisterBootScene(platform::World& world)
{
    world.RegisterScene("Boot", [](platform::SceneBuild& build) {
        build.world.CreateObject("Initializer")->AddComponent<Initializer>();
    });
}

} // namespace Tovrin
