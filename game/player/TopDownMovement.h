#pragma once
// The player's walk: the joystick drives the character body across the ground, relative to the
// main camera's view, and the character turns smoothly to face the way it walks.
//   TopDownMovement - a MovementInfo that reads the axes "Horizontal" and "Vertical" each frame
//
// Each frame (Update), while movement is on:
//   - the joystick vector j = (Horizontal, 0, Vertical) is this frame's MoveDirection;
//   - j turned by the main camera's rotation and flattened onto the ground gives the walking
//     direction f (zero when its horizontal length is 0.00001 or less, e.g. a camera looking
//     straight down with the stick pushed up), so the camera's pitch never slows the walk;
//   - the body moves by (f * |j| + (0, -2, 0)) * _moveSpeed * frame time: a partly deflected stick
//     walks slower, and the constant downward part keeps the body on the ground, also standing;
//   - whenever f is not zero the character turns towards it by at most _rotateSpeed * 100
//     degrees per second; with the stick released it keeps its facing.
// There is no acceleration: releasing the stick stops the character in that frame.
// Without a main camera the joystick is read in world space.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "core/Component.h"
#include "core/Object.h"
#include "game/player/MovementInfo.h"
#include "physics/CharacterController.h"

namespace Game {

class TopDownMovement : public platform::ComponentOf<TopDownMovement, MovementInfo> {
public:
    // Its members for the loader and the inspector (core/Fields.h).
    static void DescribeFields(platform::FieldList<TopDownMovement>& fields);

    // --- Configuration ---
    float _moveSpeed = 5.0f;   // world units per second at full stick
    float _rotateSpeed = 4.0f; // turning speed, hundreds of degrees per second

    // Below this horizontal length the camera gives the stick no ground direction.
    static constexpr float kMinFlatLength = 0.00001f;
    // A ground direction shorter than this does not turn the character.
    static constexpr float kMinTurnLength = 0.1f;
    // The constant downward part of every enabled frame's motion, in units of _moveSpeed.
    static constexpr float kDownPush = 2.0f;

    // --- MovementInfo ---
    // True while this frame's joystick vector is not zero (even when the camera turns it into
    // no ground direction).
    bool IsMoving() const override;
    glm::vec3 MoveDirection() const override;
    // Movement off: MovementEnabled false, the character body switched off (it leaves every
    // trigger volume without an exit, and re-enters them when switched on again), and
    // MoveDirection zero from now on.
    void DisableMovement() override;
    void EnableMovement() override;

    // --- State ---
    bool MovementEnabled() const { return _movementEnabled; }

protected:
    void OnCreated() override;
    void Update() override;
    // A switched-off component reads no stick: it must not go on reporting last frame's walk.
    void OnBecameDisabled() override;

private:
    // The joystick vector of this frame.
    glm::vec3 ReadJoystick() const;
    // `joystick` turned by the main camera and flattened onto the ground, unit length or zero.
    glm::vec3 GroundDirection(const glm::vec3& joystick) const;
    void Move(const glm::vec3& ground, float magnitude, float seconds);
    void Turn(const glm::vec3& ground, float seconds);

    bool _movementEnabled = true;
    platform::Ref<platform::CharacterController> _characterController; // the body moved; taken when created
    glm::vec3 _moveDirection{0.0f}; // this frame's joystick vector; zero while movement is off
};

} // namespace Game
