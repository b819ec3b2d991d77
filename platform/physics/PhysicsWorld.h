#pragma once
// The engine's physics: colliders, bodies and trigger notifications, stepped at each fixed step.
//   PhysicsSettings - the ground plane and gravity
//   PhysicsWorld    - owned by the engine (Engine::GetPhysics): the registry of colliders and
//                     bodies, the fixed step, and the solid shapes a character's Move meets
//
// Parts: Collider.h (BoxCollider.h, SphereCollider.h, CapsuleCollider.h), Rigidbody.h,
// CharacterController.h, TriggerListener.h; the shape tests are in Overlap.h.
//
// Bodies. An object with an enabled Rigidbody or CharacterController is a body. A collider
// belongs to the nearest body on its object or above it; a collider without one is static.
//
// One step, in this order (everything else relies on it):
//   1. bodies fall    - each non-kinematic Rigidbody moves by its velocity under gravity,
//                       stopping at solid static colliders, on the ground plane and on their tops
//   2. overlaps       - every body's colliders are tested against every trigger collider, where
//                       they stand now (Moves, tweens and transforms set before the step count)
//   3. notifications  - the step's exits, then its enters, are delivered (TriggerListener.h)
//
// Which pairs count: a trigger collider and a collider of a body, unless both belong to the same
// body. Two triggers count when one of them is on a body. A static collider against a static
// trigger, and a solid collider against a solid one, never count. Touching counts as
// overlapping. Each pair sends one enter when it begins to overlap and one exit when it ends.
//
// Who hears a pair: the TriggerListener components of each collider's object hear the other
// collider, and so do those of its body's object when that is another object; the trigger's
// side first, each object's components in their order. Disabled components hear nothing.
//
// Switching off and destroying. A collider (or its object, or a parent) switched off leaves at
// once: its pairs are forgotten and no exit is sent; switched on again while still overlapping,
// it sends an enter at the next step. A destroyed collider, likewise, sends no exit. A pair that
// stops counting while both colliders stay (a body switched off, isTrigger changed) exits.
//
// Listeners may do anything: the step's events are collected first and then delivered, and an
// event whose colliders left while the step's events were being delivered (switched off,
// destroyed with their scene) is skipped from then on, also halfway through its listeners.
// Step is not re-entrant: a step asked for inside a notification is refused with an error.
//
// Costs. The broad phase sorts the bounds of the colliders that can take part (triggers and
// body colliders) along x and sweeps them; world shapes are kept in the colliders' slots. Steps
// allocate nothing once the numbers of colliders, pairs and events have been seen before.

#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "core/IdPool.h"
#include "core/Object.h"
#include "physics/ObjectIndex.h"
#include "physics/Shapes.h"

namespace platform {

class CharacterController;
class Collider;
class Log;
class Rigidbody;
class SceneObject;

struct PhysicsSettings {
    float groundHeight = 0.0f;             // metres: the height of the floor plane bodies stand on
    glm::vec3 gravity{0.0f, -9.81f, 0.0f}; // metres per second squared
};

class PhysicsWorld {
public:
    explicit PhysicsWorld(Log& log) : _log(log) {}
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    PhysicsSettings& Settings() { return _settings; }
    const PhysicsSettings& Settings() const { return _settings; }

    // One fixed step of `seconds`: bodies fall, then overlaps are tested, then notified.
    void Step(float seconds);

    size_t ColliderCount() const { return _ids.LiveCount(); }
    // Pairs overlapping as of the last step (less those forgotten since).
    size_t OverlapCount() const { return _pairs.size(); }

    // Replaces `out` with the world shapes of the solid colliders whose bounds meet `region`,
    // leaving out those on `excluded` and below it (a character's own parts).
    void SolidShapesNear(const Aabb& region, const SceneObject& excluded, std::vector<WorldShape>& out);

private:
    friend class Collider;
    friend class Rigidbody;

    // A registered collider, with what the step last worked out about it.
    struct Slot {
        Collider* collider = nullptr;               // none: a free slot
        CharacterController* controller = nullptr;  // the collider, when it is a character body
        uint32_t serial = 0;                        // registration order: pairs are sorted by it
        int32_t body = -1;                          // index in _bodies; -1: static
        int32_t nextInBody = -1;                    // the next slot of the same body
        uint64_t shapeStep = 0;                     // the step whose transform `shape` shows
        bool trigger = false;
        bool inSweep = false;
        WorldShape shape;
        Aabb bounds;
    };
    // A collider as an event names it: stale once its registration ends.
    using SlotRef = IdHandle;
    struct Body {
        SceneObject* owner = nullptr; // read during a step's first part only
        ObjectId ownerId;             // for notifications, which may outlive the owner
        Rigidbody* rigidbody = nullptr;
        int32_t firstSlot = -1;
    };
    struct SweepEntry {
        float minX = 0.0f;
        SlotRef ref;
    };
    struct Pair {
        uint64_t key = 0; // the lower serial above the higher one
        SlotRef a;        // the one of the lower serial
        SlotRef b;
    };

    // --- Registry (PhysicsWorld.cpp) ---
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void AddRigidbody(Rigidbody& rigidbody);
    void RemoveRigidbody(Rigidbody& rigidbody);
    bool IsLive(const SlotRef& ref) const { return _ids.IsLive(ref); }
    // Bodies, each collider's body and the shapes of those that take part.
    void PrepareStep();
    void RebuildBodies();
    int32_t BodyOf(const SceneObject& object) const;
    void RefreshShape(Slot& slot);

    // --- Falling (PhysicsFalling.cpp) ---
    void MoveFallingBodies(float seconds);
    void Fall(Body& body, float seconds);
    // How far along `displacement` (0 to 1) the moving shapes get before sinking into a solid
    // static collider; those they start inside do not hold them.
    float SweepFraction(const glm::vec3& displacement);
    bool MovingShapesSinkAt(const glm::vec3& offset) const;
    void TranslateBody(const Body& body, const glm::vec3& offset);

    // --- Trigger pairs and notifications (PhysicsTriggers.cpp) ---
    void FindOverlaps();
    void CompareOverlaps();
    void Deliver(const Pair& pair, bool enter);
    void Notify(const SlotRef& receiver, const SlotRef& other, bool enter);
    void CollectListeners(const SceneObject& object);

    Log& _log;
    PhysicsSettings _settings;
    uint64_t _stepSerial = 0;
    uint32_t _nextSerial = 0;
    bool _stepping = false;

    IdPool _ids;              // the slots of registrations
    std::vector<Slot> _slots; // by slot index; a free slot has no collider
    std::vector<Rigidbody*> _rigidbodies;
    std::vector<Body> _bodies;
    ObjectIndex _bodyIndex; // owner object -> index in _bodies
    bool _bodiesChanged = true;

    // Falling: the step's solid static slots and the moving body's shapes.
    std::vector<uint32_t> _staticSolids;
    std::vector<uint32_t> _sweepCandidates;
    std::vector<WorldShape> _moving;

    std::vector<SweepEntry> _sweep; // kept sorted by minX across steps
    std::vector<Pair> _pairs;       // overlapping now, sorted by key
    std::vector<Pair> _current;     // this step's, before they replace _pairs
    std::vector<Pair> _exits;
    std::vector<Pair> _enters;
    std::vector<ObjectId> _listeners;
};

} // namespace platform
