#include "Composition.h"

#include "ScreenshotCommand.h"

#include "core/ComponentRegistry.h"
#include "core/World.h"
#include "engine/EngineComponents.h"
#include "game/GameComponents.h"
#include "engine/Engine.h"
#include "log/Log.h"
#include "time/Time.h"
#include "framework/boot/Initializer.h"
#include "framework/scenario/FrameworkCommands.h"
#include "game/GameSetup.h"
#include "game/scenario/MoneyCommands.h"
#include "game/scenario/PlayerCommands.h"
#include "input/InputCommands.h"
#include "pages/PageCommands.h"
#include "scenario/Scenario.h"
#include "sandbox/Sandbox.h"
#include "showcase/Showcase.h"
#include "ui/UiCommands.h"

namespace app {

std::string RegisterScenes(platform::Engine& engine)
{
    // The game's layer names and icons come first: every scene may use them.
    Game::RegisterGameContent(engine);
    Game::RegisterGameResources(engine);
    RegisterSceneBuilders(engine.GetWorld());
    return Game::LoadGameLevel(engine);
}

void RegisterSceneBuilders(platform::World& world)
{
    // A scene with nothing in it, for runs and scenarios that need a scene but no game.
    world.RegisterScene("Empty", [](platform::SceneBuild&) {});
    Tovrin::RegisterBootScene(world);
    Game::RegisterGameScenes(world);
    // The page UI on its own: two pages and the switches between them.
    RegisterShowcaseScene(world);
    // The engine's pieces on show: a field, a walking figure, the camera rig and some UI.
    RegisterSandboxScene(world);
}

std::vector<std::string> SceneNames()
{
    platform::Time time;
    platform::Log log;
    platform::World world(time, log);
    RegisterSceneBuilders(world);
    return world.SceneNames();
}

void RegisterScenarioCommands(platform::ScenarioCommands& commands)
{
    platform::AddCoreCommands(commands);
    platform::AddUiCommands(commands);
    platform::AddInputCommands(commands);
    Tovrin::AddFrameworkCommands(commands);
    Orvella::AddPageCommands(commands);
    Game::AddPlayerCommands(commands);
    AddScreenshotCommand(commands);
    Game::AddMoneyCommands(commands);
    // The types a run's world will hold, known here before the script is parsed.
    platform::ComponentRegistry types;
    platform::RegisterEngineComponents(types);
    Game::RegisterGameComponents(types);
    platform::AddCountCommand(commands, types.Names());
}

} // namespace app
