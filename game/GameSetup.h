#pragma once
// What the game adds to a run: its render layers and icons, its resources (the framework
// settings asset among them) and its scenes.
//   RegisterGameContent   - the game's layer names, icons and component types, into the
//                           engine's tables; first, before anything looks a layer up or draws
//   RegisterGameResources - the framework settings and the sound library
//   RegisterGameScenes    - the gameplay scene "Game"

namespace platform {
class Engine;
class World;
} // namespace platform

namespace Game {

void RegisterGameContent(platform::Engine& engine);
void RegisterGameResources(platform::Engine& engine);
void RegisterGameScenes(platform::World& world);

} // namespace Game
