#pragma once
// What the zoo's paths are fitted with.
//   BuildFenceSegment - two posts `length` metres apart (at x = -length / 2 and +length / 2),
//                       joined by two rails; at least 0.1 m long
//   BuildLampPost     - a pole about 3 m tall with a lamp under a hood
//
// Each builder makes a new object named for the model ("FenceSegment", "LampPost") under
// `parent` (a root when null), with its parts as children, and returns it. A model stands on its
// origin (y = 0 is the ground, nothing lies below it) and faces +z.

#include <glm/vec4.hpp>

namespace platform {
class SceneObject;
class World;
} // namespace platform

namespace Game {

platform::SceneObject* BuildFenceSegment(platform::World& world, platform::SceneObject* parent, float length,
                                         glm::vec4 color = {0.95f, 0.90f, 0.80f, 1.0f});
platform::SceneObject* BuildLampPost(platform::World& world, platform::SceneObject* parent);

} // namespace Game
