/*
 * Reduces a capsule to a segment and a radius in world space, taking centre, turn and scale from
 * the collider's pose.
 */
#include "physics/CapsuleCollider.h"

#include "core/Fields.h"

#include <algorithm>
#include <cmath>

namespace platform {

Capsule CapsuleAlong(const glm::vec3& center, const glm::vec3& axis, float height, float radius)
{
    // Each round end takes one radius: height 2 and radius 0.5 leave 0.5 either side of the
    // centre; without the clamp a short capsule's ends would swap.
    const float halfSegment = std::max(0.0f, 0.5f * height - radius);
    return Capsule{center - axis * halfSegment, center + axis * halfSegment, radius};
}

WorldShape CapsuleCollider::ComputeWorldShape() const
{
    const ColliderPose pose = Pose();
    const glm::vec3 axis = pose.rotation * glm::vec3(0.0f, 1.0f, 0.0f);
    // One scale serves both, as uneven scaling would not leave a capsule.
    return CapsuleAlong(pose.center, axis, std::abs(height) * pose.largestScale, std::abs(radius) * pose.largestScale);
}

void CapsuleCollider::DescribeFields(FieldList<CapsuleCollider>& fields)
{
    fields
        .Add("radius", &CapsuleCollider::radius)
        .Add("height", &CapsuleCollider::height);
}

} // namespace platform
