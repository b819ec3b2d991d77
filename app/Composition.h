#pragma once
// Where the layers above the engine plug into a run: their scenes and scenario commands.

#include <string>
#include <vector>

namespace platform {
class Engine;
class ScenarioCommands;
class World;
} // namespace platform

namespace app {

// Registers the game's layer names and icons, every scene of the game and the assets they read.
void RegisterScenes(platform::Engine& engine);
// Registers the scenes alone, on any world.
void RegisterSceneBuilders(platform::World& world);
// The names of the scenes a run can load, sorted, for flags and their errors before an engine
// exists (it makes a world of its own for a moment).
std::vector<std::string> SceneNames();
// Adds every layer's scenario commands to the core ones.
void RegisterScenarioCommands(platform::ScenarioCommands& commands);

} // namespace app
