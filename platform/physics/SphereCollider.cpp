/*
 * Turns a local radius and the object's pose into a world-space sphere.
 */
#include "physics/SphereCollider.h"

#include "core/Fields.h"

#include <cmath>

namespace platform {

WorldShape SphereCollider::ComputeWorldShape() const
{
    const ColliderPose pose = Pose();
    // A radius of -0.5 at scale 2 gives 1.
    return Sphere{pose.center, std::abs(radius) * pose.largestScale};
}

void SphereCollider::DescribeFields(FieldList<SphereCollider>& fields)
{
    fields.Add("radius", &SphereCollider::radius);
}

} // namespace platform
