#include "Composition.h"

#include "engine/Engine.h"
#include "framework/boot/Initializer.h"
#include "framework/scenario/FrameworkCommands.h"
#include "game/GameSetup.h"
#include "game/scenario/PlayerCommands.h"
#include "input/InputCommands.h"
#include "pages/PageCommands.h"
#include "scenario/Scenario.h"
#include "sandbox/Sandbox.h"
#include "showcase/Showcase.h"
#include "ui/UiCommands.h"

namespace app {

void RegisterScenes(platform::Engine& engine)
{
    // A scene with nothing in it, for runs and scenarios that need a scene but no game.
    engine.GetWorld().RegisterScene("Empty", [](platform::SceneBuild&) {});
    // The game's layer names and icons come first: every scene may use them.
    Game::RegisterGameContent(engine);
    Tovrin::RegisterBootScene(engine.GetWorld());
    Game::RegisterGameResources(engine);
    Game::RegisterGameScenes(engine);
    // The page UI on its own: two pages and the switches between them.
    RegisterShowcaseScene(engine.GetWorld());
    // The engine's pieces on show: a field, a walking figure, the camera rig and some UI.
    RegisterSandboxScene(engine.GetWorld());
}

void RegisterScenarioCommands(platform::ScenarioCommands& commands)
{
    platform::AddCoreCommands(commands);
    platform::AddUiCommands(commands);
    platform::AddInputCommands(commands);
    Tovrin::AddFrameworkCommands(commands);
    Orvella::AddPageCommands(commands);
    Game::AddPlayerCommands(commands);
}

} // namespace app
