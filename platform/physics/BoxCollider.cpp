/*
 * Builds the oriented world box from the collider's pose and size.
 */
#include "physics/BoxCollider.h"

#include "core/Fields.h"

#include <glm/common.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

WorldShape BoxCollider::ComputeWorldShape() const
{
    const ColliderPose pose = Pose();
    // Extents run from the centre, hence the half; abs keeps a negative size from turning them
    // negative.
    return Obb{pose.center, glm::mat3_cast(pose.rotation), 0.5f * glm::abs(size) * pose.scale};
}

void BoxCollider::DescribeFields(FieldList<BoxCollider>& fields)
{
    fields.Add("size", &BoxCollider::size);
}

} // namespace platform
