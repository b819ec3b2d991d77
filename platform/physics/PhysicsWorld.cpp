// The registry of colliders and bodies, and the order of a step. Falling is in
// PhysicsFalling.cpp, trigger pairs and their notifications in PhysicsTriggers.cpp.
#include "physics/PhysicsWorld.h"

#include <algorithm>

#include "core/SceneObject.h"
#include "log/Log.h"
#include "physics/CharacterController.h"
#include "physics/Collider.h"
#include "physics/Rigidbody.h"

namespace platform {

void PhysicsWorld::Step(float seconds)
{
    // A nested step would refill _exits and _enters while the loops below are walking them.
    if (_stepping) {
        _log.Error("Physics: a step was asked for inside a trigger notification; refused.");
        return;
    }
    _stepping = true;
    // Raised before any shape is taken, so every shape stamped earlier counts as out of date. The
    // first step is 1, which a new slot's 0 does not match.
    ++_stepSerial;
    PrepareStep();
    MoveFallingBodies(seconds);
    FindOverlaps();
    CompareOverlaps();
    for (const Pair& pair : _exits) Deliver(pair, false);
    for (const Pair& pair : _enters) Deliver(pair, true);
    _stepping = false;
}

// --- Registry --------------------------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider& collider)
{
    if (collider._registration.physics) return;
    const IdHandle handle = _ids.Acquire();
    if (handle.index == _slots.size()) _slots.emplace_back();
    Slot& slot = _slots[handle.index];
    // Wipes what the slot's previous collider left, such as inSweep and shapeStep.
    slot = Slot{};
    slot.collider = &collider;
    slot.controller = dynamic_cast<CharacterController*>(&collider);
    // Taken per registration, not per slot, so a collider switched off and on gets new pair keys
    // and sorts after the older ones.
    slot.serial = ++_nextSerial;
    collider._registration.physics = this;
    collider._registration.slot = handle;
    if (slot.controller) _bodiesChanged = true;
}

void PhysicsWorld::RemoveCollider(Collider& collider)
{
    if (collider._registration.physics != this) return;
    const IdHandle handle = collider._registration.slot;
    Slot& slot = _slots[handle.index];
    if (slot.controller) _bodiesChanged = true;
    // The null collider marks the slot as free for every loop over _slots.
    slot.collider = nullptr;
    slot.controller = nullptr;
    // Copies of the handle in the sweep list and in events still to be delivered go stale here,
    // which is how those are skipped.
    _ids.Release(handle);
    collider._registration.physics = nullptr;
    // Its overlaps end here without an exit.
    std::erase_if(_pairs, [&](const Pair& p) { return p.a == handle || p.b == handle; });
}

void PhysicsWorld::AddRigidbody(Rigidbody& rigidbody)
{
    if (rigidbody._registered) return;
    _rigidbodies.push_back(&rigidbody);
    rigidbody._registered = this;
    _bodiesChanged = true;
}

void PhysicsWorld::RemoveRigidbody(Rigidbody& rigidbody)
{
    if (rigidbody._registered != this) return;
    std::erase(_rigidbodies, &rigidbody);
    rigidbody._registered = nullptr;
    // _bodies stays as it is until the next PrepareStep, because Notify still indexes it through
    // slot.body during delivery.
    _bodiesChanged = true;
}

// --- Preparing a step ------------------------------------------------------------------------

void PhysicsWorld::RebuildBodies()
{
    _bodies.clear();
    // An upper limit: each rigidbody and each slot adds at most one body.
    _bodyIndex.Reset(_rigidbodies.size() + _slots.size());
    const auto add = [&](SceneObject& owner, Rigidbody* rigidbody) {
        // A Rigidbody and a CharacterController on one object share one body. A controller passes
        // null, which leaves the rigidbody already stored in place.
        const int32_t found = _bodyIndex.Find(&owner);
        if (found >= 0) {
            if (rigidbody) _bodies[static_cast<size_t>(found)].rigidbody = rigidbody;
            return;
        }
        _bodyIndex.Insert(&owner, static_cast<int32_t>(_bodies.size()));
        _bodies.push_back(Body{&owner, owner.Id(), rigidbody, -1});
    };
    for (Rigidbody* rigidbody : _rigidbodies) add(rigidbody->Owner(), rigidbody);
    for (const Slot& slot : _slots) {
        if (slot.controller) add(slot.controller->Owner(), nullptr);
    }
    _bodiesChanged = false;
}

// Walks up from the object itself, so the nearest body wins: a collider under a body that is
// itself under another belongs to the lower one.
int32_t PhysicsWorld::BodyOf(const SceneObject& object) const
{
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        const int32_t body = _bodyIndex.Find(o);
        if (body >= 0) return body;
    }
    return -1;
}

void PhysicsWorld::RefreshShape(Slot& slot)
{
    slot.shape = slot.collider->ComputeWorldShape();
    slot.bounds = Bounds(slot.shape);
    // Lets MoveFallingBodies skip shapes already taken in this step.
    slot.shapeStep = _stepSerial;
}

void PhysicsWorld::PrepareStep()
{
    // Comes first because BodyOf reads the index built here.
    if (_bodiesChanged) RebuildBodies();
    for (Body& body : _bodies) body.firstSlot = -1;
    for (size_t i = 0; i < _slots.size(); ++i) {
        Slot& slot = _slots[i];
        if (!slot.collider) continue;
        slot.trigger = slot.collider->ActsAsTrigger();
        // Parents can change at any time, so the body is looked up again at every step.
        slot.body = BodyOf(slot.collider->Owner());
        slot.nextInBody = -1;
        if (slot.body >= 0) {
            Body& body = _bodies[static_cast<size_t>(slot.body)];
            // Links the slot in at the front, so a body with slots 2 and 5 is walked as 5, 2, then
            // -1.
            slot.nextInBody = body.firstSlot;
            body.firstSlot = static_cast<int32_t>(i);
        }
        // Solid static colliders matter only to falling bodies, which refresh them on demand.
        if (slot.trigger || slot.body >= 0) RefreshShape(slot);
    }
}

// --- Queries ---------------------------------------------------------------------------------

void PhysicsWorld::SolidShapesNear(const Aabb& region, const SceneObject& excluded, std::vector<WorldShape>& out)
{
    out.clear();
    for (Slot& slot : _slots) {
        // Asks the collider itself, since slot.trigger is only as recent as the last step.
        if (!slot.collider || slot.collider->ActsAsTrigger()) continue;
        const SceneObject& owner = slot.collider->Owner();
        if (&owner == &excluded || owner.IsDescendantOf(excluded)) continue;
        // Transforms change between steps (tweens, other moves), so the shape is taken now.
        RefreshShape(slot);
        // Only bounds are compared, so a shape can be returned when just the corner of its box
        // reaches the region.
        if (Overlaps(slot.bounds, region)) out.push_back(slot.shape);
    }
}

} // namespace platform
