#pragma once
// Where the layers above the engine plug into a run: their scenes and scenario commands.

namespace platform {
class Engine;
class ScenarioCommands;
} // namespace platform

namespace app {

// Registers the game's layer names and icons, every scene of the game and the assets they read.
void RegisterScenes(platform::Engine& engine);
// Adds every layer's scenario commands to the core ones.
void RegisterScenarioCommands(platform::ScenarioCommands& commands);

} // namespace app
