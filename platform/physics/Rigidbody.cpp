/*
 * Ties a Rigidbody's place in the physics world to its life: creation finds the world, enabling
 * registers with it, and disabling or destruction leaves it.
 */
#include "physics/Rigidbody.h"

#include "engine/Engine.h"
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

Rigidbody::~Rigidbody()
{
    // Without this, the world's _rigidbodies would keep a dangling pointer.
    if (_registered) _registered->RemoveRigidbody(*this);
}

void Rigidbody::OnCreated()
{
    Engine* engine = Engine::Current();
    _physics = engine ? &engine->GetPhysics() : nullptr;
}

void Rigidbody::OnBecameEnabled()
{
    if (_physics) _physics->AddRigidbody(*this);
}

void Rigidbody::OnBecameDisabled()
{
    if (_registered) _registered->RemoveRigidbody(*this);
    _grounded = false;
}

} // namespace platform
