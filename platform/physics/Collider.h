#pragma once
// Colliders: the shapes a scene object has in the physics.
//   Collider     - the base of BoxCollider, SphereCollider, CapsuleCollider and
//                  CharacterController: the trigger switch, the centre, the world shape
//   ColliderPose - where a collider's centre stands in the world, turned and scaled
//
// A collider takes part while it is enabled and its object is active in the hierarchy: it is
// registered with its world's PhysicsWorld from OnBecameEnabled to OnBecameDisabled, so
// switching it, its object or a parent off takes it out at once, and destroying it does too.
// Its world shape follows the object's transform: position, rotation and lossy scale (boxes
// become oriented boxes; spheres and capsules scale by the largest axis of the scale).
//
// It belongs to the nearest body (an enabled Rigidbody or CharacterController) on its object or
// above it, and moves with that body; a collider without one is static. A trigger notifies
// (TriggerListener.h) instead of blocking; a solid collider blocks characters and falling bodies.

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "core/Component.h"
#include "core/IdPool.h"
#include "core/SystemMembership.h"
#include "physics/Shapes.h"

namespace platform {

class PhysicsWorld;

struct ColliderPose {
    glm::vec3 center{0.0f};            // world position of the collider's centre
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};             // lossy scale, each axis made positive
    float largestScale = 1.0f;
};

class Collider : public Component {
public:
    // Its members for the loader and the inspector (core/Fields.h).
    static void DescribeFields(FieldList<Collider>& fields);


    // --- Configuration ---
    bool isTrigger = false;    // a volume that notifies bodies entering and leaving, never blocks
    glm::vec3 center{0.0f};    // metres, in the object's space

    // The shape in world space, from the object's transform as it is now.
    virtual WorldShape ComputeWorldShape() const = 0;
    // Whether the physics treats it as a trigger (a character body never is).
    virtual bool ActsAsTrigger() const { return isTrigger; }
    // Registered with the physics: enabled, with its object active.
    bool IsRegistered() const { return _registration.physics != nullptr; }

protected:
    Collider() = default;
    Collider(const Collider&) = default;

    void OnCreated() override;
    void OnBecameEnabled() override;
    void OnBecameDisabled() override;

    ColliderPose Pose() const;
    // The physics of its world, taken when created; nullptr in a world without an engine.
    PhysicsWorld* Physics() const { return _membership.Get(); }

private:
    friend class PhysicsWorld;

    // Where it sits in the physics while registered; a copy sits nowhere.
    struct Registration {
        PhysicsWorld* physics = nullptr;
        IdHandle slot;

        Registration() = default;
        Registration(const Registration&) {}
        Registration& operator=(const Registration&) = delete;
    };

    Registration _registration;
    SystemMembership<PhysicsWorld, Collider> _membership; // last: leaves before the rest goes
};

} // namespace platform
