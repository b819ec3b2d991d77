#pragma once
// The joystick push that walks the player a given way, for whatever drives the stick by script.
//   StickTowards - the unit stick (h, v) that TopDownMovement turns into a walk along `direction`
//                  (world x and z) under the main camera's current turn; (0, 0) for no direction

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace platform {
class World;
}

namespace Game {

glm::vec2 StickTowards(const platform::World& world, glm::vec3 direction);

} // namespace Game
