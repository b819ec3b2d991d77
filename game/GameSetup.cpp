#include "game/GameSetup.h"

#include "engine/Engine.h"
#include "framework/boot/TovrinSettings.h"
#include "framework/haptics/VibroClient.h"
#include "framework/json/ExternalJsonClient.h"
#include "game/boot/NemboInitializer.h"

namespace Game {

void RegisterGameResources(platform::Engine& engine)
{
    auto settings = std::make_shared<Tovrin::TovrinSettings>();
    settings->initialization.appInitializer = std::make_shared<NemboInitializer>();
    settings->json.client = std::make_shared<Tovrin::ExternalJsonClient>();
    settings->vibro.client = std::make_shared<Tovrin::HapticsVibroClient>();
    settings->sceneManagement.firstScene = "Game";
    engine.GetResources().Add(Tovrin::TovrinSettings::ResourcesPath(), settings);
}

void RegisterGameScenes(platform::Engine& engine)
{
    // The gameplay scene; the level fills it as the game's parts land.
    engine.GetWorld().RegisterScene("Game", [](platform::SceneBuild&) {});
}

} // namespace Game
