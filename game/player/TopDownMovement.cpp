/*
 * Walks and turns the character from the stick, once per frame. Update stores the raw stick in
 * _moveDirection, which the queries report, then turns it through the camera into a flat unit
 * direction for Move and Turn. The stick's length travels separately as the walking speed, since
 * the unit direction no longer holds it. Switching movement off or disabling the component zeroes
 * the stored stick, so others see a character at rest.
 */
#include "game/player/TopDownMovement.h"

#include "core/Fields.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "core/SceneObject.h"
#include "core/World.h"
#include "engine/Engine.h"
#include "log/Log.h"
#include "render/Camera.h"

namespace Game {

namespace {
// Turns closer than this (absolute dot of the two rotations) count as done.
constexpr float kSameRotationDot = 0.999999f;
const glm::vec3 kWorldUp{0.0f, 1.0f, 0.0f};
} // namespace

void TopDownMovement::OnCreated()
{
    _characterController = Owner().GetComponent<platform::CharacterController>();
    if (!_characterController) {
        GetWorld().GetLog().Error(fmt::format(
            "TopDownMovement on '{}': no CharacterController on the object (expected the character body next to it); "
            "the character turns but does not move.",
            Owner().Path()));
    }
}

bool TopDownMovement::IsMoving() const
{
    return glm::length(_moveDirection) > 0.0f;
}

glm::vec3 TopDownMovement::MoveDirection() const
{
    return _moveDirection;
}

void TopDownMovement::DisableMovement()
{
    _movementEnabled = false;
    // Zones asking before the next frame already see a character at rest.
    _moveDirection = glm::vec3(0.0f);
    if (platform::CharacterController* body = _characterController.Get()) body->SetEnabled(false);
}

void TopDownMovement::EnableMovement()
{
    _movementEnabled = true;
    if (platform::CharacterController* body = _characterController.Get()) body->SetEnabled(true);
}

void TopDownMovement::Update()
{
    // Cleared before the enabled check, so a frame with movement off does not report the previous
    // stick.
    _moveDirection = glm::vec3(0.0f);
    if (!_movementEnabled) return;

    const glm::vec3 joystick = ReadJoystick();
    _moveDirection = joystick;
    const glm::vec3 ground = GroundDirection(joystick);
    const float seconds = GetWorld().GetTime().DeltaTime();
    Move(ground, glm::length(joystick), seconds);
    Turn(ground, seconds);
}

void TopDownMovement::OnBecameDisabled()
{
    // Update does not run while the component is disabled, so the last stick would otherwise keep
    // IsMoving true.
    _moveDirection = glm::vec3(0.0f);
}

glm::vec3 TopDownMovement::ReadJoystick() const
{
    const platform::Input& input = GetWorld().GetInput();
    return {input.Axis("Horizontal"), 0.0f, input.Axis("Vertical")};
}

glm::vec3 TopDownMovement::GroundDirection(const glm::vec3& joystick) const
{
    const platform::Camera* camera = platform::Camera::Main(GetWorld());
    // Without a main camera the stick is taken directly as world x and z.
    const glm::vec3 world = camera ? camera->Owner().Rotation() * joystick : joystick;
    const glm::vec3 flat{world.x, 0.0f, world.z};
    const float length = glm::length(flat);
    // Covers a stick at rest and a camera looking straight down, where stick (0, 0, 1) becomes (0,
    // -1, 0) and flattens to nothing; dividing by that length would give NaN.
    if (length <= kMinFlatLength) return glm::vec3(0.0f);
    return flat / length;
}

void TopDownMovement::Move(const glm::vec3& ground, float magnitude, float seconds)
{
    platform::CharacterController* body = _characterController.Get();
    if (!body) return;
    // The downward push applies at rest too, and is scaled by _moveSpeed below together with the
    // walk.
    const glm::vec3 velocity = ground * magnitude + glm::vec3(0.0f, -kDownPush, 0.0f);
    body->Move(velocity * _moveSpeed * seconds);
}

void TopDownMovement::Turn(const glm::vec3& ground, float seconds)
{
    // At rest the character keeps its last facing; a zero vector gives no direction to look along.
    if (glm::length(ground) <= kMinTurnLength) return;
    platform::SceneObject& self = Owner();
    const glm::quat current = self.Rotation();
    const glm::quat target = glm::quatLookAtLH(ground, kWorldUp);
    // A quaternion and its negative are the same rotation, hence the absolute value; the cap keeps
    // rounding from taking acos past 1, where it returns NaN.
    const float dot = std::min(std::abs(glm::dot(current, target)), 1.0f);
    // Snapping here also keeps the division by the angle below away from zero.
    if (dot > kSameRotationDot) {
        self.SetRotation(target);
        return;
    }
    const float angle = glm::degrees(2.0f * std::acos(dot));
    // _rotateSpeed counts hundreds of degrees per second: 5 over a 0.02 s frame allows 10 degrees,
    // so a 90 degree turn covers a ninth of the way in that frame. The cap at 1 below prevents
    // overshooting.
    const float maxDegrees = _rotateSpeed * 100.0f * seconds;
    self.SetRotation(glm::slerp(current, target, std::min(1.0f, maxDegrees / angle)));
}

void TopDownMovement::DescribeFields(platform::FieldList<TopDownMovement>& fields)
{
    fields
        .Property("MovementEnabled", &TopDownMovement::MovementEnabled)
        .Add("_moveSpeed", &TopDownMovement::_moveSpeed)
        .Add("_rotateSpeed", &TopDownMovement::_rotateSpeed)
        .Property("_characterController", [](const TopDownMovement& m) { return m._characterController; })
        .Property("_moveDirection", [](const TopDownMovement& m) { return m._moveDirection; });
}

} // namespace Game
