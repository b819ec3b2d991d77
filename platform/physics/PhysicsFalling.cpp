// Step 1: non-kinematic bodies move by their velocity under gravity, blocked by solid static
// colliders and the ground plane.
#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "core/SceneObject.h"
#include "physics/Collider.h"
#include "physics/Overlap.h"
#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody.h"

namespace platform {

namespace {

// A body stops this deep inside what blocks it: a little depth keeps a resting body in contact
// from step to step despite rounding.
constexpr float kBlockingDepth = 0.0005f; // metres
// A body that starts deeper than this inside a static collider is not held by it (it was put
// there), so it falls out instead of hanging in the air.
constexpr float kStartInsideDepth = 0.001f; // metres
// Slower landings than this rest instead of bouncing.
constexpr float kMinBounceSpeed = 0.5f; // metres per second
// Halvings of the blocked piece of the motion: far below a millimetre for any step.
constexpr int kSearchSteps = 16;
constexpr int kMaxSamples = 64;
constexpr float kMinSampleSpacing = 0.01f; // metres

void Land(Rigidbody& rigidbody)
{
    const float speed = -rigidbody.velocity.y;
    const float bounce = speed * std::clamp(rigidbody.bounciness, 0.0f, 1.0f);
    if (bounce >= kMinBounceSpeed) rigidbody.velocity.y = bounce;
    else rigidbody.velocity = glm::vec3(0.0f); // resting: no sliding, no rolling
}

} // namespace

void PhysicsWorld::MoveFallingBodies(float seconds)
{
    const bool anyFalls = std::any_of(_bodies.begin(), _bodies.end(), [](const Body& body) {
        return body.rigidbody && !body.rigidbody->isKinematic;
    });
    if (!anyFalls) return;
    _staticSolids.clear();
    for (size_t i = 0; i < _slots.size(); ++i) {
        Slot& slot = _slots[i];
        if (!slot.collider || slot.trigger || slot.body >= 0) continue;
        if (slot.shapeStep != _stepSerial) RefreshShape(slot);
        _staticSolids.push_back(static_cast<uint32_t>(i));
    }
    for (Body& body : _bodies) {
        if (body.rigidbody && !body.rigidbody->isKinematic) Fall(body, seconds);
    }
}

void PhysicsWorld::Fall(Body& body, float seconds)
{
    Rigidbody& rigidbody = *body.rigidbody;
    if (rigidbody.useGravity) rigidbody.velocity += _settings.gravity * seconds;
    const glm::vec3 motion = rigidbody.velocity * seconds;

    // What meets the world: the solid colliders, else the trigger volumes, else the origin.
    _moving.clear();
    for (int32_t s = body.firstSlot; s >= 0; s = _slots[static_cast<size_t>(s)].nextInBody) {
        if (!_slots[static_cast<size_t>(s)].trigger) _moving.push_back(_slots[static_cast<size_t>(s)].shape);
    }
    if (_moving.empty()) {
        for (int32_t s = body.firstSlot; s >= 0; s = _slots[static_cast<size_t>(s)].nextInBody) {
            _moving.push_back(_slots[static_cast<size_t>(s)].shape);
        }
    }
    if (_moving.empty()) _moving.push_back(Sphere{body.owner->Position(), 0.0f});
    const auto lowest = [&] {
        float y = LowestPoint(_moving.front());
        for (const WorldShape& shape : _moving) y = std::min(y, LowestPoint(shape));
        return y;
    };
    const auto shift = [&](const glm::vec3& offset) {
        for (WorldShape& shape : _moving) shape = Translated(shape, offset);
    };

    glm::vec3 moved(0.0f);
    // Nothing stays under the floor: a body put there comes up onto it.
    const float ground = _settings.groundHeight;
    if (const float below = ground - lowest(); below > 0.0f) {
        moved.y += below;
        shift({0.0f, below, 0.0f});
    }

    // Sideways first, so a body sliding along the floor is not held by it.
    const glm::vec3 sideways{motion.x, 0.0f, motion.z};
    if (sideways.x != 0.0f || sideways.z != 0.0f) {
        const float t = SweepFraction(sideways);
        moved += sideways * t;
        shift(sideways * t);
        if (t < 1.0f) {
            rigidbody.velocity.x = 0.0f;
            rigidbody.velocity.z = 0.0f;
        }
    }

    bool landed = false;
    if (motion.y != 0.0f) {
        const glm::vec3 vertical{0.0f, motion.y, 0.0f};
        float t = SweepFraction(vertical);
        if (motion.y < 0.0f) t = std::min(t, std::max(0.0f, (ground - lowest()) / motion.y));
        moved.y += motion.y * t;
        shift(vertical * t);
        if (t < 1.0f) {
            if (motion.y < 0.0f) {
                Land(rigidbody);
                landed = rigidbody.velocity.y <= 0.0f;
            } else {
                rigidbody.velocity.y = 0.0f; // a ceiling
            }
        }
    }
    rigidbody._grounded = landed;

    if (moved != glm::vec3(0.0f)) {
        body.owner->SetPosition(body.owner->Position() + moved);
        TranslateBody(body, moved);
    }
}

float PhysicsWorld::SweepFraction(const glm::vec3& displacement)
{
    Aabb start = Bounds(_moving.front());
    float thinnest = SmallestSize(_moving.front());
    for (const WorldShape& shape : _moving) {
        start = Union(start, Bounds(shape));
        thinnest = std::min(thinnest, SmallestSize(shape));
    }
    const Aabb swept = Union(start, Translated(start, displacement));

    _sweepCandidates.clear();
    for (const uint32_t index : _staticSolids) {
        const Slot& slot = _slots[index];
        if (!Overlaps(slot.bounds, swept)) continue;
        const bool startsInside = std::any_of(_moving.begin(), _moving.end(), [&](const WorldShape& shape) {
            return Overlaps(shape, slot.shape, -kStartInsideDepth);
        });
        if (!startsInside) _sweepCandidates.push_back(index);
    }
    if (_sweepCandidates.empty()) return 1.0f;

    // Samples closer than half the body's thickness, so nothing thin is jumped over.
    const float length = glm::length(displacement);
    const float spacing = std::max(0.5f * thinnest, kMinSampleSpacing);
    const int samples = std::clamp(static_cast<int>(std::ceil(length / spacing)), 1, kMaxSamples);
    float reached = 0.0f;
    for (int i = 1; i <= samples; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(samples);
        if (!MovingShapesSinkAt(displacement * t)) {
            reached = t;
            continue;
        }
        float blocked = t;
        for (int step = 0; step < kSearchSteps; ++step) {
            const float middle = 0.5f * (reached + blocked);
            if (MovingShapesSinkAt(displacement * middle)) blocked = middle;
            else reached = middle;
        }
        return reached;
    }
    return 1.0f;
}

bool PhysicsWorld::MovingShapesSinkAt(const glm::vec3& offset) const
{
    for (const uint32_t index : _sweepCandidates) {
        const WorldShape& obstacle = _slots[index].shape;
        for (const WorldShape& shape : _moving) {
            if (Overlaps(Translated(shape, offset), obstacle, -kBlockingDepth)) return true;
        }
    }
    return false;
}

void PhysicsWorld::TranslateBody(const Body& body, const glm::vec3& offset)
{
    for (int32_t s = body.firstSlot; s >= 0; s = _slots[static_cast<size_t>(s)].nextInBody) {
        Slot& slot = _slots[static_cast<size_t>(s)];
        slot.shape = Translated(slot.shape, offset);
        slot.bounds = Translated(slot.bounds, offset);
    }
}

} // namespace platform
