#pragma once
// A box-shaped collider.
//   BoxCollider - a box of `size` around `center`, turned with its object (an oriented box)

#include <glm/vec3.hpp>

#include "physics/Collider.h"

namespace platform {

class BoxCollider : public ComponentOf<BoxCollider, Collider> {
public:
    // Its members for the loader and the inspector (core/Fields.h).
    static void DescribeFields(FieldList<BoxCollider>& fields);

    // --- Configuration (also Collider's isTrigger and center) ---
    glm::vec3 size{1.0f}; // metres along the object's x, y and z axes, before its scale

    WorldShape ComputeWorldShape() const override;
};

} // namespace platform
