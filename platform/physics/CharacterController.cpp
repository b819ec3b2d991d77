#include "physics/CharacterController.h"

#include "core/Fields.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "core/SceneObject.h"
#include "core/World.h"
#include "physics/CapsuleCollider.h"
#include "physics/Overlap.h"
#include "physics/PhysicsWorld.h"

namespace platform {

namespace {

// Push-out rounds per piece of the move: enough for a corner of two or three obstacles.
constexpr int kResolveRounds = 4;
// At radius 0.5 a piece is at most 0.25 m, so 256 cover 64 m; a longer move gets longer pieces
// instead of more.
constexpr int kMaxPieces = 256;
// Deeper than this counts as sinking in; shallower contact is left alone.
constexpr float kContactSlop = 1e-5f; // metres
// A contact whose way out points this much up holds the body (a slope of up to 45 degrees).
constexpr float kGroundNormalY = 0.7f;

CollisionFlags FlagFor(const glm::vec3& normal)
{
    if (normal.y >= kGroundNormalY) return CollisionFlags::Below;
    if (normal.y <= -kGroundNormalY) return CollisionFlags::Above;
    return CollisionFlags::Sides;
}

} // namespace

CharacterController::CharacterController()
{
    center = glm::vec3(0.0f, 1.0f, 0.0f); // the default capsule stands on the object's origin
}

void CharacterController::OnCreated()
{
    Collider::OnCreated();
    _time = &GetWorld().GetTime();
}

WorldShape CharacterController::ComputeWorldShape() const
{
    const ColliderPose pose = Pose();
    // The axis is world up, not the object's y axis, so turning the object never tilts the body.
    return CapsuleAlong(pose.center, glm::vec3(0.0f, 1.0f, 0.0f), std::abs(height) * pose.largestScale,
                        std::abs(radius) * pose.largestScale);
}

CollisionFlags CharacterController::Move(glm::vec3 displacement)
{
    _velocity = glm::vec3(0.0f);
    _flags = CollisionFlags::None;
    PhysicsWorld* physics = Physics();
    if (!IsActiveAndEnabled() || !physics) return _flags;

    SceneObject& self = Owner();
    const glm::vec3 start = self.Position();
    const Capsule capsule = std::get<Capsule>(ComputeWorldShape());
    const glm::vec3 offsetA = capsule.a - start;
    const glm::vec3 offsetB = capsule.b - start;
    const float r = capsule.radius;

    // Pieces of at most half the radius, so none jumps a wall; a move longer than kMaxPieces of
    // them goes that far and no further, and one that is not finite goes nowhere.
    const float pieceLength = std::max(0.5f * r, 1e-4f);
    const double reach = static_cast<double>(pieceLength) * kMaxPieces;
    const double asked = glm::length(glm::dvec3(displacement)); // in double: a float's square overflows
    if (!std::isfinite(asked)) displacement = glm::vec3(0.0f);
    else if (asked > reach) displacement = glm::vec3(glm::dvec3(displacement) * (reach / asked));
    const float length = glm::length(displacement);

    // Everything the capsule could meet on the way, with room for being pushed aside.
    const Aabb from = Bounds(capsule);
    const Aabb region = Expanded(Union(from, Translated(from, displacement)), r + skinWidth);
    physics->SolidShapesNear(region, self, _obstacles);

    const int pieces = std::clamp(static_cast<int>(std::ceil(length / pieceLength)), 1, kMaxPieces);
    const glm::vec3 piece = displacement / static_cast<float>(pieces);

    glm::vec3 position = start;
    CollisionFlags flags = CollisionFlags::None;
    for (int i = 0; i < pieces; ++i) {
        position += piece;
        ResolveAt(position, offsetA, offsetB, r, flags);
    }

    self.SetPosition(position);
    _flags = flags;
    _grounded = GroundedAt(position, offsetA, offsetB, r);
    const float seconds = _time ? _time->DeltaTime() : 0.0f;
    if (seconds > 0.0f) _velocity = (position - start) / seconds;
    return _flags;
}

void CharacterController::ResolveAt(glm::vec3& position, const glm::vec3& offsetA, const glm::vec3& offsetB,
                                    float capsuleRadius, CollisionFlags& flags) const
{
    const float ground = Physics()->Settings().groundHeight;
    const float bottomOffset = std::min(offsetA.y, offsetB.y) - capsuleRadius;
    const auto keepAboveGround = [&] {
        const float below = ground - (position.y + bottomOffset);
        if (below > 0.0f) {
            position.y += below;
            if (below > kContactSlop) flags = flags | CollisionFlags::Below;
        }
    };
    for (int round = 0; round < kResolveRounds; ++round) {
        keepAboveGround();
        bool pushed = false;
        for (const WorldShape& obstacle : _obstacles) {
            const Contact contact = CapsuleContact(position + offsetA, position + offsetB, obstacle);
            const float depth = capsuleRadius - contact.distance;
            if (depth <= kContactSlop) continue;
            position += contact.normal * depth;
            flags = flags | FlagFor(contact.normal);
            pushed = true;
        }
        if (!pushed) break;
    }
    keepAboveGround();
}

bool CharacterController::GroundedAt(const glm::vec3& position, const glm::vec3& offsetA, const glm::vec3& offsetB,
                                     float capsuleRadius) const
{
    const float bottom = position.y + std::min(offsetA.y, offsetB.y) - capsuleRadius;
    if (bottom <= Physics()->Settings().groundHeight + skinWidth) return true;
    for (const WorldShape& obstacle : _obstacles) {
        const Contact contact = CapsuleContact(position + offsetA, position + offsetB, obstacle);
        if (contact.distance <= capsuleRadius + skinWidth && contact.normal.y >= kGroundNormalY) return true;
    }
    return false;
}

void CharacterController::DescribeFields(FieldList<CharacterController>& fields)
{
    fields
        .Add("radius", &CharacterController::radius)
        .Add("height", &CharacterController::height)
        .Add("skinWidth", &CharacterController::skinWidth)
        .Property("IsGrounded", &CharacterController::IsGrounded)
        .Property("Velocity", &CharacterController::Velocity);
}

} // namespace platform
