#include "game/player/StickSteering.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/SceneObject.h"
#include "render/Camera.h"

namespace Game {

// Undoes the camera's turn as TopDownMovement applies it: the stick's up is the camera's forward
// laid flat, shortened by the camera's pitch before the flattening.
glm::vec2 StickTowards(const platform::World& world, glm::vec3 direction)
{
    direction.y = 0.0f;
    if (glm::length(direction) < 1e-6f) return {0.0f, 0.0f};
    direction = glm::normalize(direction);
    const platform::Camera* camera = platform::Camera::Main(world);
    if (!camera) return {direction.x, direction.z};
    const glm::quat rotation = camera->Owner().Rotation();
    glm::vec3 right = rotation * glm::vec3(1, 0, 0);
    glm::vec3 forward = rotation * glm::vec3(0, 0, 1);
    right.y = 0.0f;
    forward.y = 0.0f;
    const float forwardLength = glm::length(forward), rightLength = glm::length(right);
    if (forwardLength < 1e-4f || rightLength < 1e-4f) return {direction.x, direction.z};
    // The world step of a stick (h, v) is h·right + v·forward (both flat, of these lengths).
    const glm::vec2 stick(glm::dot(direction, right) / (rightLength * rightLength),
                          glm::dot(direction, forward) / (forwardLength * forwardLength));
    return glm::normalize(stick);
}

} // namespace Game
