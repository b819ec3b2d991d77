#include "game/ui/LookAtCamera.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/SceneObject.h"
#include "core/World.h"

namespace Game {

namespace {
const glm::vec3 kWorldUp{0.0f, 1.0f, 0.0f};
// Below this length of the direction's part across world up, up has no meaning for the turn.
constexpr float kMinAcross = 1e-4f;
} // namespace

void FaceTowards(platform::SceneObject& object, const glm::vec3& point)
{
    const glm::vec3 toPoint = point - object.Position();
    const float length = glm::length(toPoint);
    if (length <= 0.0f) return;
    const glm::vec3 forward = toPoint / length;
    if (glm::length(glm::cross(forward, kWorldUp)) < kMinAcross) return;
    // The world is left-handed (forward +z).
    object.SetRotation(glm::quatLookAtLH(forward, kWorldUp));
}

void LookAtCamera::OnCreated()
{
    _camera = platform::Camera::Main(GetWorld());
}

void LookAtCamera::LateUpdate()
{
    if (!_camera) _camera = platform::Camera::Main(GetWorld());
    const platform::Camera* camera = _camera.Get();
    if (!camera) return;
    FaceTowards(Owner(), camera->Owner().Position());
}

} // namespace Game
