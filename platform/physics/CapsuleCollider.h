#pragma once
// A capsule-shaped collider.
//   CapsuleCollider - a capsule around `center` along the object's y axis: `height` from end to
//                     end (round ends included), scaled with `radius` by the object's largest axis

#include "physics/Collider.h"

namespace platform {

class CapsuleCollider : public ComponentOf<CapsuleCollider, Collider> {
public:
    // Its members for the loader and the inspector (core/Fields.h).
    static void DescribeFields(FieldList<CapsuleCollider>& fields);

    // --- Configuration (also Collider's isTrigger and center) ---
    float radius = 0.5f; // metres, before the object's scale
    float height = 2.0f; // metres from end to end; below twice the radius it is a ball

    WorldShape ComputeWorldShape() const override;
};

// The capsule whose centre, axis (unit), height and radius are given, its segment shortened by
// the round ends; shared with the character body.
Capsule CapsuleAlong(const glm::vec3& center, const glm::vec3& axis, float height, float radius);

} // namespace platform
