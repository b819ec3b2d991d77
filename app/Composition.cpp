#include "Composition.h"

#include "app/Engine.h"
#include "scenario/Scenario.h"

namespace app {

void RegisterScenes(platform::Engine& engine)
{
    // A scene with nothing in it, for runs and scenarios that need a scene but no game.
    engine.GetWorld().RegisterScene("Empty", [](platform::SceneBuild&) {});
    // The framework's boot scene and the game's scenes register here as they land.
}

void RegisterScenarioCommands(platform::ScenarioCommands& commands)
{
    platform::AddCoreCommands(commands);
}

} // namespace app
