#pragma once
// The aviaries' birds.
//   BuildBird - a small round bird about 0.5 m tall, in `color`, with "LeftWing" and "RightWing"
//               hinged at the body, which flap about their z axis
//
// The bird is a new object named "Bird" under `parent` (a root when null), with its parts as
// children. It stands on its origin (y = 0 is the ground, nothing lies below it) and faces +z.

#include <glm/vec4.hpp>

namespace platform {
class SceneObject;
class World;
} // namespace platform

namespace Game {

platform::SceneObject* BuildBird(platform::World& world, platform::SceneObject* parent,
                                 glm::vec4 color = {0.95f, 0.35f, 0.30f, 1.0f});

} // namespace Game
