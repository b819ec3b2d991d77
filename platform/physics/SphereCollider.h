#pragma once
// A ball-shaped collider.
//   SphereCollider - a ball of `radius` around `center`, scaled by the object's largest axis

#include "physics/Collider.h"

namespace platform {

class SphereCollider : public ComponentOf<SphereCollider, Collider> {
public:
    // Its members for the loader and the inspector (core/Fields.h).
    static void DescribeFields(FieldList<SphereCollider>& fields);

    // --- Configuration (also Collider's isTrigger and center) ---
    float radius = 0.5f; // metres, before the object's scale

    WorldShape ComputeWorldShape() const override;
};

} // namespace platform
