#pragma once
// What the game adds to a run: its resources (the framework settings asset among them) and
// its scenes.

namespace platform {
class Engine;
class World;
} // namespace platform

namespace Game {

void RegisterGameResources(platform::Engine& engine);
void RegisterGameScenes(platform::World& world);

} // namespace Game
