#pragma once
// The character body: an upright capsule that code moves and that slides along what it meets.
//   CollisionFlags      - on which sides a Move touched something
//   CharacterController - a capsule collider that is also a body; Move, IsGrounded, Velocity
//
// Move goes the displacement in short pieces (at most half the radius each) and after each one
// pushes the capsule out of every solid collider it sank into (boxes, spheres and capsules that
// are not triggers and not on its own object or below it) and up out of the ground plane. Only
// the part of the motion into an obstacle is undone, so a move into a wall at an angle keeps
// its part along the wall, and at an inside corner it stops. Falling is the caller's: a downward
// part in each Move keeps the body on the ground plane or on the box top it stands on.
// A move longer than 256 pieces (128 radii) goes that far and no further, so no frame carries
// the body through a wall, whatever the time scale; one that is not finite goes nowhere.
// Move resolves solid contacts only; trigger volumes notice the body at the next fixed step.
// The capsule stays upright whatever the object's rotation; isTrigger is ignored (always solid).
// A switched-off controller does not move.

#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "physics/Collider.h"

namespace platform {

class Time;

enum class CollisionFlags : uint8_t { None = 0, Sides = 1, Above = 2, Below = 4 };

constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b)
{
    return static_cast<CollisionFlags>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr bool HasFlag(CollisionFlags flags, CollisionFlags flag)
{
    return (static_cast<uint8_t>(flags) & static_cast<uint8_t>(flag)) != 0;
}

class CharacterController : public ComponentOf<CharacterController, Collider> {
public:
    // Its members for the loader and the inspector (core/Fields.h).
    static void DescribeFields(FieldList<CharacterController>& fields);

    CharacterController();

    // --- Configuration (also Collider's center: metres in the object's space) ---
    float radius = 0.5f;     // metres, before the object's scale
    float height = 2.0f;     // metres from the bottom to the top of the capsule
    float skinWidth = 0.05f; // metres: how near counts as touching (ground and contact flags)

    // Moves the object by `displacement` (metres, world space) as far as solid colliders and
    // the ground let it; returns where it touched something on the way.
    CollisionFlags Move(glm::vec3 displacement);
    // Standing on the ground plane or on a solid collider's top after the last Move.
    bool IsGrounded() const { return _grounded; }
    // The last Move's actual motion over the frame's game time (metres per second).
    glm::vec3 Velocity() const { return _velocity; }
    CollisionFlags LastCollisionFlags() const { return _flags; }

    WorldShape ComputeWorldShape() const override;
    bool ActsAsTrigger() const override { return false; }

protected:
    void OnCreated() override;

private:
    // Pushes a capsule whose segment ends sit at `position` + the offsets out of the obstacles
    // and the ground.
    void ResolveAt(glm::vec3& position, const glm::vec3& offsetA, const glm::vec3& offsetB, float capsuleRadius,
                   CollisionFlags& flags) const;
    bool GroundedAt(const glm::vec3& position, const glm::vec3& offsetA, const glm::vec3& offsetB, float capsuleRadius) const;

    Time* _time = nullptr; // its world's, taken when created
    bool _grounded = false;
    glm::vec3 _velocity{0.0f};
    CollisionFlags _flags = CollisionFlags::None;
    std::vector<WorldShape> _obstacles; // kept between moves so a move allocates nothing
};

} // namespace platform
