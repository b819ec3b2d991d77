#pragma once
// A physics body that falls, or one that only its transform moves.
//   Rigidbody - makes its object a body: its colliders (on it and on children without a body
//               of their own) move with it and take part in trigger notifications
//
// Kinematic: the physics never moves it; tweens and code move its transform, and its colliders
// follow at each step. Otherwise, at each fixed step (PhysicsWorld.h, step 1) it falls under
// gravity and moves by its velocity, blocked by the ground plane and by solid static colliders
// (sideways motion stops at a wall; falling stops on the ground or on a collider's top). Landing
// stops it (or, with some bounciness, throws it back up while it lands fast enough): a resting
// body neither slides nor rolls. It meets the world with its solid colliders; a body with only
// trigger volumes rests by those, and one with no collider at all by its origin, so nothing
// falls through the floor. Other bodies do not block it.

#include <glm/vec3.hpp>

#include "core/Component.h"
#include "core/SystemMembership.h"

namespace platform {

class PhysicsWorld;

class Rigidbody : public ComponentOf<Rigidbody> {
public:
    // Its members for the loader and the inspector (core/Fields.h).
    static void DescribeFields(FieldList<Rigidbody>& fields);

    Rigidbody() = default;
    Rigidbody(const Rigidbody& other);

    // --- Configuration ---
    bool isKinematic = false;   // moved by its transform only; never falls
    bool useGravity = true;     // falls at the world's gravity (PhysicsSettings)
    glm::vec3 velocity{0.0f};   // metres per second; the physics moves a non-kinematic body by it
    float bounciness = 0.0f;    // 0 to 1: the part of the landing speed it bounces back up with

    // Rested on the ground or on a collider's top at the last step.
    bool IsGrounded() const { return _grounded; }

protected:
    void OnCreated() override;
    void OnBecameEnabled() override;
    void OnBecameDisabled() override;

private:
    friend class PhysicsWorld;

    PhysicsWorld* _registered = nullptr; // set by the physics while registered with it
    bool _grounded = false;
    SystemMembership<PhysicsWorld, Rigidbody> _membership; // last: leaves before the rest goes
};

} // namespace platform
