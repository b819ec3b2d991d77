#pragma once
// The "Sandbox" scene: the engine's pieces on show before the game's own scenes exist.
//   RegisterSandboxScene - a grass field with paths, fences, walls and 2,000 small props; a
//                          figure that walks under the joystick with the camera following; a
//                          few labels, a coin counter and a fill bar
//   AddSandboxWanderer   - one more walker wandering the field, dressed by its index (the scene
//                          has four; benchmarks add crowds)

#include <glm/vec3.hpp>

namespace platform {
class SceneObject;
class World;
} // namespace platform

namespace app {

void RegisterSandboxScene(platform::World& world);
platform::SceneObject* AddSandboxWanderer(platform::World& world, int index, glm::vec3 start);

} // namespace app
