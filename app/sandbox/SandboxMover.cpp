/*
 * Turns two input axes into a step and a turn of the owner each frame. The stick is rotated into
 * the main camera's view, flattened, and applied over the frame's time within a square boundary.
 * The animator gets the stick amount even when nothing moves.
 */
#include "SandboxMover.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "anim/Animator.h"
#include "core/SceneObject.h"
#include "engine/Engine.h"
#include "render/Camera.h"

namespace app {

void SandboxMover::Update()
{
    platform::Engine* engine = platform::Engine::Current();
    if (!engine) return;
    const glm::vec3 stick(engine->GetInput().Axis("Horizontal"), 0.0f, engine->GetInput().Axis("Vertical"));
    // Caps diagonals: axes (1, 1) have length 1.41 and count as 1, while a half push stays 0.5.
    const float amount = std::min(glm::length(stick), 1.0f);

    // The stick's up is the camera's forward laid flat on the ground.
    glm::vec3 direction = stick;
    if (const platform::Camera* camera = platform::Camera::Main()) direction = camera->Owner().Rotation() * stick;
    direction.y = 0.0f;
    const float flat = glm::length(direction);
    platform::SceneObject& self = Owner();
    // Dividing by the flattened length keeps a tilted camera from slowing the walk; near zero,
    // position and heading stay as they were.
    if (flat > 1e-5f) {
        direction /= flat;
        glm::vec3 position = self.Position() + direction * amount * speed * engine->GetTime().DeltaTime();
        position.x = std::clamp(position.x, -boundary, boundary);
        position.z = std::clamp(position.z, -boundary, boundary);
        self.SetPosition(position);

        const glm::quat target = glm::quatLookAtLH(direction, glm::vec3(0.0f, 1.0f, 0.0f));
        const glm::quat current = self.Rotation();
        const float angle = glm::degrees(glm::angle(glm::inverse(current) * target));
        const float step = turnSpeed * engine->GetTime().DeltaTime();
        self.SetRotation(angle <= step ? target : glm::slerp(current, target, step / angle));
    }
    if (auto* animator = self.GetComponentInChildren<platform::Animator>()) animator->SetFloat("MoveState", amount);
}

} // namespace app
