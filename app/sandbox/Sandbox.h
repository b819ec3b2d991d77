#pragma once
// The "Sandbox" scene: the engine's pieces on show before the game's own scenes exist.
//   RegisterSandboxScene - a grass field with paths, fences, walls and 2,000 small props; a
//                          figure that walks under the joystick with the camera following; a
//                          few labels, a coin counter and a fill bar

namespace platform {
class World;
}

namespace app {

void RegisterSandboxScene(platform::World& world);

} // namespace app
