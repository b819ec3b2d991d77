#pragma once
// What the game adds to a run: its render layers, icons and portraits, its resources (the framework
// settings asset among them) and its scenes.
//   RegisterGameContent   - the game's layer names, icons, portraits and the component types a level names,
//                           into the engine's tables; first, before anything looks a layer up,
//                           draws or builds a level
//   RegisterGameResources - the framework settings and the sound library
//   LoadGameLevel         - reads and proves the gameplay scene's level (assets/levels/zoo.json)
//                           into the resources; its one error when the level is bad, else ""
//   RegisterGameScenes    - the gameplay scene "Game", built from the level LoadGameLevel read,
//                           and "Stress", a large zoo of about 500 walkers for measuring the
//                           frame (assets/levels/stress.json, read when the scene is first built
//                           so a boot never pays for it; a bad file fails that load with its error)

#include <string>

namespace platform {
class Engine;
class World;
} // namespace platform

namespace Game {

void RegisterGameContent(platform::Engine& engine);
void RegisterGameResources(platform::Engine& engine);
inline constexpr const char* kGameLevelFile = "levels/zoo.json";
inline constexpr const char* kStressLevelFile = "levels/stress.json";
inline constexpr const char* kAssetsDirResource = "assetsDir"; // the run's assets folder, a std::filesystem::path
std::string LoadGameLevel(platform::Engine& engine);
void RegisterGameScenes(platform::World& world);

} // namespace Game
