#include "game/GameSetup.h"

#include "engine/Engine.h"
#include "framework/boot/TovrinSettings.h"
#include "framework/haptics/VibroClient.h"
#include "framework/json/ExternalJsonClient.h"
#include "framework/sfx/MusicPlayer.h"
#include "framework/sfx/SoundLibrary.h"
#include "game/GameComponents.h"
#include "game/art/Icons.h"
#include "game/art/Layers.h"
#include "game/boot/NemboInitializer.h"

namespace Game {

void RegisterGameContent(platform::Engine& engine)
{
    RegisterGameLayers(engine.GetWorld().Layers());
    RegisterGameIcons(engine.GetRender().Sprites());
    RegisterGameComponents(engine.GetWorld().ComponentTypes());
}

void RegisterGameResources(platform::Engine& engine)
{
    auto settings = std::make_shared<Tovrin::TovrinSettings>();
    settings->initialization.appInitializer = std::make_shared<NemboInitializer>();
    settings->json.client = std::make_shared<Tovrin::ExternalJsonClient>();
    settings->vibro.client = std::make_shared<Tovrin::HapticsVibroClient>();
    settings->sceneManagement.firstScene = "Game";
    engine.GetResources().Add(Tovrin::TovrinSettings::ResourcesPath(), settings);
    // The sound-effect manager merges these lists when the boot creates it.
    Tovrin::LoadSoundLibrary(engine.Settings().assetsDir / "audio", engine.GetResources(), engine.GetLog());
}

void RegisterGameScenes(platform::World& world)
{
    // The gameplay scene; the level fills it as the game's parts land.
    world.RegisterScene("Game", [](platform::SceneBuild& build) {
        build.world.CreateObject("Music")->AddComponent<Tovrin::MusicPlayer>();
    });
}

} // namespace Game
