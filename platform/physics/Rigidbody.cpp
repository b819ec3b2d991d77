/*
 * Ties a body's place in the physics to its enabled state: creation hands the membership the
 * PhysicsWorld calls that add and remove a body, enabling joins, and disabling leaves.
 */
#include "physics/Rigidbody.h"

#include "core/Fields.h"

#include "core/World.h"
#include "physics/PhysicsWorld.h"

namespace platform {

// A copy has the configuration and is registered nowhere.
Rigidbody::Rigidbody(const Rigidbody& other)
    : ComponentOf<Rigidbody>(other),
      isKinematic(other.isKinematic),
      useGravity(other.useGravity),
      velocity(other.velocity),
      bounciness(other.bounciness)
{
}

void Rigidbody::OnCreated()
{
    _membership.Take<&PhysicsWorld::AddRigidbody, &PhysicsWorld::RemoveRigidbody>(GetWorld().Services().physics);
}

void Rigidbody::OnBecameEnabled()
{
    _membership.Join(*this);
}

void Rigidbody::OnBecameDisabled()
{
    _membership.Leave();
    // Without this, IsGrounded could go on reporting a rest from before the body was disabled.
    _grounded = false;
}

void Rigidbody::DescribeFields(FieldList<Rigidbody>& fields)
{
    fields
        .Add("isKinematic", &Rigidbody::isKinematic)
        .Add("useGravity", &Rigidbody::useGravity)
        .Add("velocity", &Rigidbody::velocity)
        .Add("bounciness", &Rigidbody::bounciness)
        .Property("IsGrounded", &Rigidbody::IsGrounded);
}

} // namespace platform
