/*
 * Builds the world-space ball of a sphere collider from its pose.
 */
#include "physics/SphereCollider.h"

#include <cmath>

namespace platform {

WorldShape SphereCollider::ComputeWorldShape() const
{
    const ColliderPose pose = Pose();
    // A negative radius counts by its size, so the ball's radius isn't turned negative by it.
    return Sphere{pose.center, std::abs(radius) * pose.largestScale};
}

} // namespace platform
